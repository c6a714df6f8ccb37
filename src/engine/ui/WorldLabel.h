#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Widget.h"

namespace sr {

// Text hanging over a 3D object (a ramp's price). The renderer projects the anchor point with the
// main camera and draws the text there, facing the screen, at a size that shrinks with distance.
class WorldLabel : public Component {
public:
    WorldLabel() = default;
    explicit WorldLabel(std::string t) : text(std::move(t)) {}

    std::string text;
    glm::vec3 offset{0, 2, 0};  // from the object's position, in world units
    float fontSize = 36.0f;     // reference pixels at referenceDistance
    float referenceDistance = 5.0f;
    glm::vec4 color{1, 1, 1, 1};
    bool bold = true;
    // Metres: nearer than this the sign comes down into the view, out from under the display's
    // top row (UiScreen::keepWorldLabelsBelow) and from above the window, rather than hide; 0
    // leaves it where it hangs (a sign on a wall stays on its wall).
    float keepInViewWithin = 0.0f;

    glm::vec3 anchor() const;
    bool visible() const { return isShown(); }
    bool wantsFrame() const override { return false; }

    // Moves the signs' `cards` (screen rectangles, y down) down until each is clear of the window's
    // top edge `top` and of every cover in its columns (UiScreen::worldLabelCovers, the same
    // units), `gap` below it. Signs moved this way keep their order down the screen and do not
    // land on each other: a ramp's price stays over its offer.
    static void liftClear(std::vector<Rect>& cards, const std::vector<Rect>& covers, float top, float gap);
};

}  // namespace sr
