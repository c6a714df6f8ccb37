#pragma once
#include <glm/glm.hpp>

#include <string>

#include "engine/core/Component.h"

namespace sr {

// A fade of the whole picture to a colour (a scene transition). The front end draws it over
// the panels and under the ads. Its amount is one named value of the animation controller on
// the same object, so a clip's fade channel drives it: 0 clear, 1 covered.
class ScreenFade : public Component {
public:
    ScreenFade() = default;
    explicit ScreenFade(std::string valueName) : value(std::move(valueName)) {}

    std::string value;  // the controller's value that is the amount
    glm::vec4 color{0.03f, 0.04f, 0.07f, 1};

    // 0..1; 0 while hidden, without a controller or before the value is first animated.
    float amount() const;
    bool wantsFrame() const override { return false; }
};

}  // namespace sr
