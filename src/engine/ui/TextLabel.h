#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Widget.h"

namespace sr {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A line (or lines) of text inside the widget's rectangle.
class TextLabel : public Widget {
public:
    struct Outline {
        bool on = false;
        glm::vec4 color{0, 0, 0, 1};
        float width = 1.0f;  // reference pixels
    };

    TextLabel() = default;
    explicit TextLabel(std::string t) : text(std::move(t)) {}

    std::string text;        // UTF-8
    float fontSize = 36.0f;  // reference pixels
    glm::vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    Outline outline;
};

}  // namespace sr
