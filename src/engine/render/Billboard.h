#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace sr {

// A named picture in the world, drawn at the object's position facing the camera.
class Billboard : public Component {
public:
    Billboard() = default;
    Billboard(std::string pic, glm::vec2 s) : picture(std::move(pic)), size(s) {}

    std::string picture;
    glm::vec2 size{1, 1};  // world units
    glm::vec4 color{1, 1, 1, 1};
    glm::vec3 offset{0, 0, 0};
    // Turns only about the vertical axis (an upright sign) instead of facing the camera fully.
    bool upright = false;

    glm::vec3 anchor() const;
    bool visible() const { return isShown(); }
    bool wantsFrame() const override { return false; }
};

}  // namespace sr
