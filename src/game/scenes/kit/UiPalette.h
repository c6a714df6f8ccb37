#pragma once
#include <glm/glm.hpp>

// The colours of the game's panels, bars and buttons. They follow the showroom itself: dark grey
// like its window frames for panels and plain buttons, warm white like its walls for text and
// icons, its brand blue (the stripe on the back wall) for the main action of a screen, and gold
// for money.
namespace game::uikit {

// Surfaces.
inline constexpr glm::vec4 kPanel{0.12f, 0.13f, 0.15f, 0.9f};     // a panel's box, a bar's plate
inline constexpr glm::vec4 kButton{0.23f, 0.24f, 0.27f, 1.0f};    // a plain button, lighter than the box it sits on
inline constexpr glm::vec4 kCard{0.18f, 0.19f, 0.22f, 0.96f};     // an entry in a list
inline constexpr glm::vec4 kBackdrop{0.05f, 0.055f, 0.065f, 0.9f};  // behind a full-screen panel
inline constexpr glm::vec4 kDim{0.03f, 0.035f, 0.04f, 0.8f};      // behind a dialog
inline constexpr glm::vec4 kVeil{0.04f, 0.045f, 0.05f, 0.72f};    // over something locked
inline constexpr glm::vec4 kWarningVeil{0.32f, 0.06f, 0.05f, 0.45f};  // over something out of reach
inline constexpr glm::vec4 kPaper{0.96f, 0.95f, 0.92f, 1.0f};     // a speech bubble, a light card

// Actions.
inline constexpr glm::vec4 kAccent{0.15f, 0.43f, 0.84f, 1.0f};    // the brand blue
inline constexpr glm::vec4 kGreen{0.2f, 0.66f, 0.37f, 1.0f};      // go, accept, buy
inline constexpr glm::vec4 kRed{0.84f, 0.26f, 0.23f, 1.0f};       // stop, reject, quit
inline constexpr glm::vec4 kGold{0.98f, 0.76f, 0.22f, 1.0f};      // coins, prices, highlights

// Text and icons.
inline constexpr glm::vec4 kTitle{0.98f, 0.95f, 0.88f, 1.0f};     // a panel's title
inline constexpr glm::vec4 kText{0.97f, 0.96f, 0.93f, 1.0f};      // captions and lines on dark surfaces
inline constexpr glm::vec4 kTextSoft{0.74f, 0.76f, 0.8f, 1.0f};   // a caption beside a value
inline constexpr glm::vec4 kInk{0.12f, 0.12f, 0.14f, 1.0f};       // text on paper
inline constexpr glm::vec4 kIcon = kText;                         // an icon on a button face
inline constexpr glm::vec4 kCaptionOutline{0, 0, 0, 0.5f};        // keeps a caption readable on a bright face

}  // namespace game::uikit
