#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedView.h"

namespace sr {
namespace {

// view -> viewport -> content -> pages, the shape the level selection builds into.
class PagedViewTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* canvas = SceneObject::create("Canvas");
        canvas->add<Canvas>();
        SceneObject* viewObj = SceneObject::create("ScrollSnap", canvas);
        view = viewObj->add<PagedView>();
        view->layout = RectLayout::at({0.5f, 0.5f}, {0, 0}, {1200, 600});
        SceneObject* viewport = SceneObject::create("Viewport", viewObj);
        viewport->add<Image>()->layout = RectLayout::stretch();
        content = SceneObject::create("Content", viewport);
        content->add<Image>();
    }
    SceneObject* addPage(const std::string& name) {
        SceneObject* p = SceneObject::create(name, content);
        p->add<Image>();
        return p;
    }
    PagedView* view = nullptr;
    SceneObject* content = nullptr;
};

TEST_F(PagedViewTest, PagesAreTheChildrenOfTheFirstChildsFirstChild) {
    EXPECT_EQ(view->content(), content);
    EXPECT_EQ(view->pageCount(), 0);
    EXPECT_FALSE(view->next());
    // A second child of the view or the viewport is decoration, not a place for pages.
    SceneObject::create("Arrow", view->object());
    SceneObject::create("Stray", view->viewport());
    SceneObject* p1 = addPage("Page - 1");
    SceneObject* p2 = addPage("Page - 2");
    addPage("Page - 3")->setActive(false);
    EXPECT_EQ(view->pages(), (std::vector<SceneObject*>{p1, p2}));
    destroy(p2);  // waiting for the end of the frame already does not count
    EXPECT_EQ(view->pageCount(), 1);
}

TEST_F(PagedViewTest, NavigationClampsAndSwipesTurnOnePage) {
    for (int i = 1; i <= 3; ++i) addPage("Page - " + std::to_string(i));
    std::vector<int> heard;
    view->addPageChangedListener([&](int p) { heard.push_back(p); });

    EXPECT_FALSE(view->previous());
    EXPECT_TRUE(view->next());
    EXPECT_TRUE(view->goToPage(99));  // clamped to the last
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_FALSE(view->next());
    EXPECT_FALSE(view->swipe(-100));  // under 15 % of 1200 px: a tap, not a swipe
    EXPECT_TRUE(view->swipe(300));    // rightwards drag goes back
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));
}

TEST_F(PagedViewTest, ContentSlidesToThePageInAQuarterSecondOfRealTime) {
    for (int i = 1; i <= 2; ++i) addPage("Page - " + std::to_string(i));
    frames(1);
    Time::setTimeScale(0);  // a paused game still pages
    view->next();
    std::vector<float> offsets;
    for (int i = 0; i < 15; ++i) {
        frames(1);
        offsets.push_back(view->contentOffset());
    }
    for (std::size_t i = 1; i < offsets.size(); ++i) EXPECT_LE(offsets[i], offsets[i - 1]);
    EXPECT_GT(offsets[13], -1200.0f);  // still moving just before 0.25 s
    EXPECT_FLOAT_EQ(offsets[14], -1200.0f);
    EXPECT_FALSE(view->sliding());
    // The pages sit one viewport apart and the content carries the offset.
    EXPECT_FLOAT_EQ(view->pages()[1]->get<Image>()->screenRect().min.x, 360.0f);
    EXPECT_FLOAT_EQ(view->pages()[0]->get<Image>()->screenRect().min.x, 360.0f - 1200.0f);
}

}  // namespace
}  // namespace sr
