#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace sr {
namespace {

class WidgetLayoutTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObj = SceneObject::create("Canvas");
        canvas = canvasObj->add<Canvas>();
    }
    template <class W = Image>
    W* widget(const char* name, SceneObject* parent, RectLayout l) {
        auto* w = SceneObject::create(name, parent)->add<W>();
        w->layout = l;
        return w;
    }
    static void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
        EXPECT_FLOAT_EQ(r.min.x, min.x);
        EXPECT_FLOAT_EQ(r.min.y, min.y);
        EXPECT_FLOAT_EQ(r.max.x, max.x);
        EXPECT_FLOAT_EQ(r.max.y, max.y);
    }
    SceneObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetLayoutTest, RootCanvasIsTheWholeReferenceScreenWhateverItsLayout) {
    canvas->layout = RectLayout::at({0, 0}, {50, 50}, {10, 10});
    expectRect(canvas->screenRect(), {0, 0}, {1920, 1080});
}

TEST_F(WidgetLayoutTest, PointAnchorsKeepTheSizeAndStretchAnchorsFollowTheParent) {
    // A panel with 100 px margins left/right and 40 px top/bottom: stretched, size = -margins.
    RectLayout margins = RectLayout::stretch();
    margins.size = {-200, -80};
    auto* panel = widget("Panel", canvasObj, margins);
    expectRect(panel->screenRect(), {100, 40}, {1820, 1040});

    struct Case {
        const char* what;
        RectLayout layout;
        glm::vec2 min, max;
    };
    const Case cases[] = {
        // pinned to the parent's top-right corner, pivot there too, moved 20 px left and down
        {"top-right point", RectLayout::at({1, 0}, {-20, 20}, {300, 100}), {1500, 60}, {1800, 160}},
        // centred point with the pivot at the centre
        {"centre point", RectLayout::at({0.5f, 0.5f}, {0, 0}, {200, 100}), {860, 490}, {1060, 590}},
        // pivot at the bottom-left of a centred point: the rect grows right and up
        {"centre, bottom-left pivot",
         RectLayout::at({0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 1}),
         {960, 440},
         {1160, 540}},
        // the left half of the parent, full height, 10 px inset on the right
        {"left half stretch",
         RectLayout{{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {-10, 0}},
         {100, 40},
         {950, 1040}},
        // a bar along the bottom: stretched in x, 50 px tall, sitting on the bottom edge
        {"bottom bar", RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}}, {100, 990}, {1820, 1040}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(widget("W", panel->object(), c.layout)->screenRect(), c.min, c.max);
    }
}

TEST_F(WidgetLayoutTest, ParentsWithoutAWidgetPassTheirParentsRectThrough) {
    auto* panel = widget("Panel", canvasObj, RectLayout::at({0, 0}, {0, 0}, {400, 200}, {0, 0}));
    SceneObject* group = SceneObject::create("Group", panel->object());  // no widget: layout-neutral
    auto* label = widget<TextLabel>("Label", group, RectLayout::stretch());
    expectRect(label->screenRect(), {0, 0}, {400, 200});
    // Moving the panel moves the grandchild.
    panel->layout.position = {100, 50};
    expectRect(label->screenRect(), {100, 50}, {500, 250});
}

TEST_F(WidgetLayoutTest, VisibleFollowsActivationAndDrawListFollowsHierarchyOrder) {
    auto* a = widget("A", canvasObj, RectLayout::stretch());
    auto* b = widget("B", canvasObj, RectLayout::stretch());
    auto* a1 = widget("A1", a->object(), RectLayout::stretch());
    EXPECT_EQ(canvas->drawList(), (std::vector<Widget*>{canvas, a, a1, b}));

    a->object()->setActive(false);
    EXPECT_FALSE(a1->visible());
    EXPECT_EQ(canvas->drawList(), (std::vector<Widget*>{canvas, b}));
    a->object()->setActive(true);
    b->setEnabled(false);
    EXPECT_EQ(canvas->drawList(), (std::vector<Widget*>{canvas, a, a1}));
    EXPECT_EQ(canvas->panels(), (std::vector<SceneObject*>{a->object(), b->object()}));
}

TEST_F(WidgetLayoutTest, RootCanvasesSortByOrderAndNestedOnesAreNotRoots) {
    canvas->sortOrder = 5;
    auto* front = SceneObject::create("Front")->add<Canvas>();
    front->sortOrder = -1;
    auto* nested = SceneObject::create("Nested", canvasObj)->add<Canvas>();
    nested->layout = RectLayout::at({0, 0}, {0, 0}, {100, 100}, {0, 0});
    EXPECT_EQ(Canvas::roots(), (std::vector<Canvas*>{front, canvas}));
    // A nested canvas lays out like any widget.
    expectRect(nested->screenRect(), {0, 0}, {100, 100});
}

}  // namespace
}  // namespace sr
