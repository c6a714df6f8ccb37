/*
 * Checks how window pixels become reference units and how widgets are laid out in them, around the
 * parts of the window that are reserved. The tests set the window size and the reserved pixels on
 * UiScreen, whose state is static, then read rects back. No frame runs in between: a rect must
 * reflect the latest window, reserved parts and layouts whenever it is asked for. Reserved parts
 * are given in pixels but come back, and are cut away, in reference units with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"

namespace sr {
namespace {

// Compares with a tolerance, since scales such as 2/3 or 800/1920 have no exact float value.
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class UiScreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvasObj = SceneObject::create("Canvas");
        canvasObj->add<Canvas>();
    }
    // The layout is assigned after the widget is added, and the scene object keeps the widget;
    // callers only borrow the pointer.
    template <class W = Image>
    W* widget(const char* name, SceneObject* parent, RectLayout l) {
        auto* w = SceneObject::create(name, parent)->add<W>();
        w->layout = l;
        return w;
    }
    SceneObject* canvasObj = nullptr;
};

TEST_F(UiScreenTest, TheReferenceFitsTheShorterSideAndTheOtherSideGivesRoom) {
    struct Case {
        const char* what;
        glm::ivec2 pixels;
        glm::vec2 size;
        float scale;
    };
    // The scale is the smaller of width/1920 and height/1080. For 800x600 that is min(0.417,
    // 0.556) = 0.417, so the width stays 1920 and the height becomes 600/0.417 = 1440.
    const Case cases[] = {
        {"headless default, 16:9", {1280, 720}, {1920, 1080}, 2.0f / 3},
        {"4:3 gets height", {800, 600}, {1920, 1440}, 800.0f / 1920},
        {"ultrawide gets width", {2560, 1080}, {2560, 1080}, 1.0f},
        {"portrait gets height", {720, 1280}, {1920, 1920.0f * 1280 / 720}, 720.0f / 1920},
        {"a window of nothing counts as one pixel", {0, 0}, {1920, 1920}, 1.0f / 1920},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiScreen::setPixels(c.pixels);
        EXPECT_NEAR(UiScreen::size().x, c.size.x, 1e-2f);
        EXPECT_NEAR(UiScreen::size().y, c.size.y, 1e-2f);
        EXPECT_NEAR(UiScreen::scale(), c.scale, 1e-6f);
        // The window in reference units is the window in pixels.
        const glm::vec2 corner = UiScreen::toPixels(UiScreen::size());
        // The same floor of one pixel as in the last case, where a 0x0 window maps back to 1x1.
        EXPECT_NEAR(corner.x, static_cast<float>(std::max(c.pixels.x, 1)), 1e-2f);
        EXPECT_NEAR(corner.y, static_cast<float>(std::max(c.pixels.y, 1)), 1e-2f);
    }
}

TEST_F(UiScreenTest, AnchoredWidgetsSitOnTheWindowEdgesAtAnyShape) {
    // Without a pivot argument the pivot follows the anchor, so the widget's own top-right corner
    // sits 30 left of and 30 below the window's: x runs from s.x - 230 to s.x - 30.
    auto* topRight = widget("TopRight", canvasObj, RectLayout::at({1, 0}, {-30, 30}, {200, 100}));
    auto* bottomLeft = widget("BottomLeft", canvasObj, RectLayout::at({0, 1}, {30, -30}, {200, 100}));
    for (glm::ivec2 pixels : {glm::ivec2(800, 600), glm::ivec2(2560, 1080), glm::ivec2(720, 1280)}) {
        SCOPED_TRACE(testing::Message() << pixels.x << "x" << pixels.y);
        UiScreen::setPixels(pixels);
        const glm::vec2 s = UiScreen::size();
        expectRect(topRight->screenRect(), {s.x - 230, 30}, {s.x - 30, 130});
        expectRect(bottomLeft->screenRect(), {30, s.y - 130}, {230, s.y - 30});
    }
}

TEST_F(UiScreenTest, ReservedPartsAreCutAwayOnTheSideThatKeepsTheMost) {
    UiScreen::setPixels({1920, 1080});  // one pixel per reference unit
    const Rect whole{{0, 0}, {1920, 1080}};
    struct Case {
        const char* what;
        std::vector<Rect> reserved;
        Rect in;
        Rect out;
    };
    // Each cut keeps the largest of the four full strips beside the reserved part. For the
    // rectangle in the middle, left and right both keep 660 x 1080 = 712,800 against 1920 x 290 =
    // 556,800 above or below, and the tie goes to the left. Two banners are cut one after the
    // other. A rect covered whole ends with no height, not with a negative one.
    const Case cases[] = {
        {"nothing reserved", {}, whole, whole},
        {"a banner along the bottom", {{{0, 950}, {1920, 1080}}}, whole, {{0, 0}, {1920, 950}}},
        {"a narrow banner at the top still takes the strip", {{{800, 0}, {1120, 50}}}, whole, {{0, 50}, {1920, 1080}}},
        {"a rectangle in the middle leaves the larger side", {{{660, 290}, {1260, 790}}}, whole, {{0, 0}, {660, 1080}}},
        {"a part that does not overlap changes nothing", {{{0, 950}, {1920, 1080}}}, {{100, 100}, {400, 300}},
         {{100, 100}, {400, 300}}},
        {"top and bottom banners both", {{{0, 0}, {1920, 60}}, {{0, 980}, {1920, 1080}}}, whole, {{0, 60}, {1920, 980}}},
        {"covered whole: nothing is left", {{{0, 0}, {1920, 1080}}}, {{100, 100}, {400, 300}}, {{100, 100}, {400, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UiScreen::setReservedPixels(c.reserved);
        const Rect r = UiScreen::clearOfReserved(c.in);
        expectRect(r, c.out.min, c.out.max);
    }
}

// The first start's hint line keeps off the buttons drawn along the bottom.
TEST_F(UiScreenTest, ABoxRaisedClearOfButtonsGoesAboveEachItWouldCover) {
    const Rect hint{{400, 900}, {1500, 960}};
    struct Case {
        const char* what;
        std::vector<Rect> keepClear;
        Rect out;
    };
    // The box is 60 high and the gap is 10. Above a button whose top is 920 it ends at 910 and
    // starts at 850; the second button's top at 800 then sends it to 730. In the last case it
    // would start at 30 - 10 - 60 = -40, outside the window, so it is left where it was.
    const Case cases[] = {
        {"nothing in the way", {{{0, 980}, {300, 1060}}}, hint},
        {"one button under it", {{{1300, 920}, {1700, 1040}}}, {{400, 850}, {1500, 910}}},
        // Moving above the first puts it on the second: it goes above that one too.
        {"a stack of two", {{{1300, 920}, {1700, 1040}}, {{420, 800}, {600, 880}}}, {{400, 730}, {1500, 790}}},
        {"no room above: it stays", {{{0, 30}, {1920, 1000}}}, hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRect(UiScreen::raisedClearOf(hint, c.keepClear, 10), c.out.min, c.out.max);
    }
}

TEST_F(UiScreenTest, ReservedPixelsScaleWithTheWindow) {
    UiScreen::setPixels({1280, 720});
    UiScreen::setReservedPixels({{{0, 600}, {1280, 720}}});
    // ASSERT, because the next line indexes the list. The scale is 2/3, so 600 pixels down becomes
    // 900 units.
    ASSERT_EQ(UiScreen::reserved().size(), 1u);
    expectRect(UiScreen::reserved()[0], {0, 900}, {1920, 1080});
}

TEST_F(UiScreenTest, SafeAreaPanelsKeepClearWhileWindowBackdropsCoverEverything) {
    UiScreen::setPixels({800, 600});  // 1920x1440 reference units
    auto* panel = widget<Widget>("Panel", canvasObj, RectLayout::safeArea());
    // A child of the panel, yet laid out against the window: it must still reach 1440 when the
    // panel shrinks to 1200.
    auto* backdrop = widget("Backdrop", panel->object(), RectLayout::window());
    auto* button = widget<Button>("Button", panel->object(), RectLayout::at({0.5f, 1}, {0, -20}, {400, 100}));

    expectRect(panel->screenRect(), {0, 0}, {1920, 1440});
    expectRect(button->screenRect(), {760, 1320}, {1160, 1420});

    // A banner 100 pixels high along the bottom: 240 reference units.
    UiScreen::setReservedPixels({{{0, 500}, {800, 600}}});
    expectRect(panel->screenRect(), {0, 0}, {1920, 1200});
    expectRect(backdrop->screenRect(), {0, 0}, {1920, 1440});
    // The button follows the panel's new bottom edge: 1200 - 20 = 1180, and 100 higher for its
    // top.
    expectRect(button->screenRect(), {760, 1080}, {1160, 1180});
    EXPECT_NEAR(button->screenPivot().x, 960, 1e-3f);
    EXPECT_NEAR(button->screenPivot().y, 1180, 1e-3f);

    UiScreen::setReservedPixels({});
    expectRect(button->screenRect(), {760, 1320}, {1160, 1420});
}

// A bar is only moved by what it would lie under: an ad in the middle of the window leaves a
// bar along the top alone, a banner along the bottom lifts a bar along the bottom.
TEST_F(UiScreenTest, SafeAreaCutsOnlyTheReservedPartsAWidgetWouldMeet) {
    UiScreen::setPixels({1920, 1080});
    // The braces give both anchors, pivot, position and size. The anchors span the full width, so
    // only the height of 150 is fixed.
    RectLayout topStrip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}};
    topStrip.area = LayoutArea::SafeArea;
    RectLayout bottomStrip{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130}};
    bottomStrip.area = LayoutArea::SafeArea;
    auto* top = widget<Widget>("TopBar", canvasObj, topStrip);
    auto* bottom = widget<Widget>("BottomBar", canvasObj, bottomStrip);

    UiScreen::setReservedPixels({{{660, 290}, {1260, 790}}});  // a rectangle in the middle
    // The rectangle covers y from 290 to 790 and misses both bars. Cutting it from the whole
    // window first would have left them a strip only 660 wide.
    expectRect(top->screenRect(), {0, 0}, {1920, 150});
    expectRect(bottom->screenRect(), {0, 950}, {1920, 1080});

    UiScreen::setReservedPixels({{{0, 980}, {1920, 1080}}, {{660, 290}, {1260, 790}}});  // and a banner
    expectRect(top->screenRect(), {0, 0}, {1920, 150});
    // The banner starts at 980, so the bar's 130 units now run from 850. That is still below the
    // rectangle's edge at 790, which therefore goes on being ignored.
    expectRect(bottom->screenRect(), {0, 850}, {1920, 980});
}

// A dialog too large for the room it is given shrinks with everything in it, and stays inside.
TEST_F(UiScreenTest, AFittingDialogScalesDownWithItsContents) {
    UiScreen::setPixels({1920, 1080});
    auto* room = widget<Widget>("Room", canvasObj, RectLayout::at({0, 0}, {0, 0}, {600, 1080}, {0, 0}));
    RectLayout boxLayout = RectLayout::at({0.5f, 0.5f}, {0, 0}, {900, 600});
    boxLayout.fitInParent = true;
    auto* box = widget("Box", room->object(), boxLayout);
    auto* button = widget<Button>("Button", box->object(), RectLayout::at({0.5f, 1}, {0, -30}, {300, 90}));

    // 900 wide into 600: two thirds, centred in the room.
    expectRect(box->screenRect(), {0, 340}, {600, 740});
    EXPECT_NEAR(box->drawScale(), 2.0f / 3, 1e-5f);
    // Size and offset shrink together: 300 x 90 becomes 200 x 60, and the offset of -30 becomes
    // -20, so the bottom lies at 740 - 20 = 720.
    expectRect(button->screenRect(), {200, 660}, {400, 720});
    EXPECT_NEAR(button->drawScale(), 2.0f / 3, 1e-5f);

    // With room enough it keeps its size and scale, and a box pushed past the edge comes back in.
    room->layout.size = {1920, 1080};
    expectRect(box->screenRect(), {510, 240}, {1410, 840});
    // Fitting only shrinks: with room to spare the scale is exactly 1 and the box is not enlarged.
    EXPECT_EQ(box->drawScale(), 1.0f);
    box->layout.position = {-800, 0};
    // Centred, the box starts at 510; moved by -800 it would start at -290, so it is pushed back
    // to the room's edge at 0.
    expectRect(box->screenRect(), {0, 240}, {900, 840});
}

TEST_F(UiScreenTest, ANewEngineStartsFromTheDefaultWindowWithNothingReserved) {
    UiScreen::setPixels({2560, 1080});
    UiScreen::setReservedPixels({{{0, 0}, {10, 10}}});
    // Reset first, so that the old engine is gone before the new one is built. Assigning directly
    // would construct the new engine while the old one still lived, and the old destructor would
    // run last.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(UiScreen::pixels(), glm::ivec2(1280, 720));
    EXPECT_TRUE(UiScreen::reserved().empty());
}

}  // namespace
}  // namespace sr
