#pragma once
#include <optional>
#include <string_view>

namespace sr {

// What a front end draws for the `picture` of an Image, a Button or a Billboard. A picture is
// found by its exact name in one table (kPictures), optionally followed by ':' and a detail
// for the drawing ("vehicle:Car_MiniHatch"); an empty or unknown name draws a plain (rounded)
// panel in the widget's colour.
enum class PictureKind {
    Panel,       // a plain face, the colour only
    Coin,        // a gold coin with a star
    Star,        // a filled star
    StarEmpty,   // a star not earned yet
    Hand,        // a pointing hand that bobs and taps
    Joystick,    // the movement stick's base
    PlayMark,    // a play mark on a square button; a wide one keeps a plain face for its caption
    Car,         // a car seen from the side; "vehicle:<object>" is that model's portrait where the
                 // front end keeps one
    Narrator,    // the narrator, head and shoulders
    ArrowLeft,   // on a button face in the colour
    ArrowRight,
    ArrowDown,
    Lock,
    Spinner,     // a turning arc
    Dot,         // a filled circle; in the world, a soft glowing dot
    Glow,        // in the world, a soft glowing dot
    Ring,        // in the world, a ring
    // Icons: a mark alone in the colour, fitted to the middle of its box; a button shows one
    // on its own face (isIcon).
    Pause,       // two upright bars
    Gear,        // a toothed wheel with a hole: settings
    Video,       // a play triangle in a rounded frame: watch a video
};

// A picture that is a mark to set on a face, rather than a face of its own.
inline bool isIcon(PictureKind kind) {
    return kind == PictureKind::Pause || kind == PictureKind::Gear || kind == PictureKind::Video;
}

struct PictureName {
    std::string_view name;
    PictureKind kind;
};

inline constexpr PictureName kPictures[] = {
    {"coin", PictureKind::Coin},
    {"star", PictureKind::Star},
    {"star_full", PictureKind::Star},
    {"star_empty", PictureKind::StarEmpty},
    {"hint_hand", PictureKind::Hand},
    {"joystick", PictureKind::Joystick},
    {"video", PictureKind::Video},
    {"play", PictureKind::PlayMark},
    {"car", PictureKind::Car},
    {"vehicle", PictureKind::Car},  // "vehicle:" and the model's object name
    {"arrow_left", PictureKind::ArrowLeft},
    {"arrow_right", PictureKind::ArrowRight},
    {"arrow_down", PictureKind::ArrowDown},
    {"lock", PictureKind::Lock},
    {"spinner", PictureKind::Spinner},
    {"dot", PictureKind::Dot},
    {"glow", PictureKind::Glow},
    {"ring", PictureKind::Ring},
    {"pause", PictureKind::Pause},
    {"settings", PictureKind::Gear},
    // The sign of an open offer: the coin that hangs over its ramp, and the narrator's pop-up
    // that announces it shows the same.
    {"offer", PictureKind::Coin},
    // A plain face under a name: the avatar's stands in for a picture to come.
    {"avatar", PictureKind::Panel},
    {"narrator", PictureKind::Narrator},
};

// The picture of a name (exact, or exact before ':'); nullopt for a name not in the table.
std::optional<PictureKind> findPicture(std::string_view name);
// The detail after the first ':' ("Car_MiniHatch" of "vehicle:Car_MiniHatch"); empty without one.
std::string_view pictureDetail(std::string_view name);
// What to draw for a name: its picture, or a plain panel for "" and unknown names.
inline PictureKind pictureKind(std::string_view name) { return findPicture(name).value_or(PictureKind::Panel); }

}  // namespace sr
