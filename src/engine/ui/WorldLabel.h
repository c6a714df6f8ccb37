#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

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

    glm::vec3 anchor() const;
    bool visible() const { return isShown(); }
    bool wantsFrame() const override { return false; }
};

}  // namespace sr
