#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace sr {

// Directional lights shine along the object's forward (+Z); point lights from its position.
class Light : public Component {
public:
    enum class Kind { Directional, Point };

    Light() = default;
    Light(Kind k, glm::vec3 c, float i, float r = 10.0f) : kind(k), color(c), intensity(i), range(r) {}

    Kind kind = Kind::Directional;
    glm::vec3 color{1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights reach no further

    bool wantsFrame() const override { return false; }
};

}  // namespace sr
