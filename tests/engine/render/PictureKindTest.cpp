#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/PictureKind.h"

namespace sr {
namespace {

// Pictures are found by their exact name: a name that only contains another one's (the guess
// that drew a star for "start") is not that picture.
TEST(PictureKindTest, OnlyTheExactNameFindsAPicture) {
    struct Case {
        const char* name;
        std::optional<PictureKind> found;
    };
    const Case cases[] = {
        {"coin", PictureKind::Coin},           {"star", PictureKind::Star},
        {"star_empty", PictureKind::StarEmpty}, {"hint_hand", PictureKind::Hand},
        {"arrow_left", PictureKind::ArrowLeft}, {"video", PictureKind::Video},
        {"pause", PictureKind::Pause},          {"settings", PictureKind::Gear},
        {"play", PictureKind::PlayMark},        {"start", std::nullopt},
        {"setting", std::nullopt},              {"paused", std::nullopt},
        {"card", std::nullopt},                 {"handle", std::nullopt},
        {"display", std::nullopt},              {"coins", std::nullopt},
        {"Coin", std::nullopt},                 {" coin", std::nullopt},
        {"", std::nullopt},
        // A detail after ':' belongs to the drawing; the name before it is still exact.
        {"vehicle:Car_MiniHatch", PictureKind::Car}, {"vehicle:", PictureKind::Car},
        {"vehicles:Car_MiniHatch", std::nullopt},    {":coin", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findPicture(c.name), c.found);
        EXPECT_EQ(pictureKind(c.name), c.found.value_or(PictureKind::Panel)) << "unknown names draw a plain panel";
    }
}

TEST(PictureKindTest, TheDetailIsWhatFollowsTheFirstColon) {
    struct Case {
        const char* name;
        const char* detail;
    };
    const Case cases[] = {
        {"vehicle:Car_MiniHatch", "Car_MiniHatch"}, {"vehicle:", ""}, {"vehicle", ""},
        {"vehicle:a:b", "a:b"},                     {":coin", "coin"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureDetail(c.name), c.detail) << c.name;
}

TEST(PictureKindTest, EveryNameInTheTableIsTakenOnce) {
    std::set<std::string_view> names;
    for (const PictureName& p : kPictures) {
        EXPECT_FALSE(p.name.empty());
        EXPECT_TRUE(names.insert(p.name).second) << p.name;
        EXPECT_EQ(findPicture(p.name), p.kind) << p.name;
    }
}

// The icons are marks a button carries on its own face; every other picture is a face itself.
TEST(PictureKindTest, OnlyTheIconsAreMarksForAFace) {
    const std::set<std::string_view> icons{"pause", "settings", "video"};
    for (const PictureName& p : kPictures) EXPECT_EQ(isIcon(p.kind), icons.contains(p.name)) << p.name;
    EXPECT_FALSE(isIcon(pictureKind(""))) << "the plain face";
}

}  // namespace
}  // namespace sr
