// Signs over the world that would stand under the display's top row, or above the window, come
// down below it; the rest stay where they hang.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/WorldLabel.h"

namespace sr {
namespace {

Rect box(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

// A top row as the display has it: a button on the left, a wide one on the right.
const std::vector<Rect> kRow{box(0, 0, 100, 100), box(500, 0, 400, 120)};
constexpr float kTop = 4, kGap = 6;

TEST(WorldLabelLift, EachSignComesDownBelowTheCoversInItsColumns) {
    struct Case {
        const char* what;
        Rect card;
        float top;  // where it ends
    };
    const Case cases[] = {
        {"under the right button", box(600, 40, 80, 30), 126},
        {"reaching under it from the left", box(460, 110, 80, 30), 126},
        {"under the left button", box(20, 10, 60, 30), 106},
        {"in the gap between them", box(200, 10, 80, 30), 10},
        {"above the window in the gap", box(200, -300, 80, 30), kTop},
        {"above the window over the right button", box(700, -50, 80, 30), 126},
        {"below the row already", box(600, 300, 80, 30), 300},
    };
    for (const Case& c : cases) {
        std::vector<Rect> cards{c.card};
        WorldLabel::liftClear(cards, kRow, kTop, kGap);
        EXPECT_FLOAT_EQ(cards[0].min.y, c.top) << c.what;
        EXPECT_FLOAT_EQ(cards[0].height(), c.card.height()) << c.what << ": the card keeps its size";
        EXPECT_FLOAT_EQ(cards[0].min.x, c.card.min.x) << c.what << ": and its column";
    }
}

TEST(WorldLabelLift, SignsBroughtDownKeepTheirOrderAndDoNotLandOnEachOther) {
    // A ramp's price over its offer, both under the right button, and a third sign beside them
    // that overlaps neither once they are down.
    std::vector<Rect> cards{box(610, 60, 90, 40), box(600, 10, 110, 40), box(800, 200, 60, 30)};
    WorldLabel::liftClear(cards, kRow, kTop, kGap);
    const Rect& offer = cards[0];
    const Rect& price = cards[1];
    EXPECT_FLOAT_EQ(price.min.y, 126) << "the upper sign takes the first place under the row";
    EXPECT_FLOAT_EQ(offer.min.y, price.max.y + kGap) << "the lower one goes under it";
    EXPECT_FLOAT_EQ(cards[2].min.y, 200) << "a sign clear of the row stays";
    EXPECT_FALSE(UiScreen::overlaps(price, offer));
}

TEST(WorldLabelLift, ASignPushedDownPastOneMeetsTheNextAndGoesUnderItToo) {
    // Two signs that stack in one column; the third, under them both, is wider than either.
    std::vector<Rect> cards{box(600, 0, 50, 40), box(620, 5, 60, 40), box(590, 20, 120, 40)};
    WorldLabel::liftClear(cards, kRow, kTop, kGap);
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            EXPECT_FALSE(UiScreen::overlaps(cards[i], cards[j])) << i << " and " << j;
    for (const Rect& c : cards) EXPECT_GE(c.min.y, 126.0f);
}

class WorldLabelCovers : public test::EngineTest {};

TEST_F(WorldLabelCovers, OnlyVisibleCoversCountAndADestroyedOneDropsOut) {
    SceneObject* canvas = SceneObject::create("Canvas");
    canvas->add<Canvas>();
    auto* shown = SceneObject::create("Shown", canvas)->add<Image>();
    shown->layout = RectLayout{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {300, 100}};
    auto* hidden = SceneObject::create("Hidden", canvas)->add<Image>();
    hidden->object()->setActive(false);
    UiScreen::keepWorldLabelsBelow(shown);
    UiScreen::keepWorldLabelsBelow(hidden);
    UiScreen::keepWorldLabelsBelow(nullptr);

    std::vector<Rect> covers = UiScreen::worldLabelCovers();
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_FLOAT_EQ(covers[0].min.x, 10);
    EXPECT_FLOAT_EQ(covers[0].max.y, 120);

    destroy(shown->object());
    frames(1);
    EXPECT_TRUE(UiScreen::worldLabelCovers().empty());
}

}  // namespace
}  // namespace sr
