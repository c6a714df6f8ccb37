#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Widget.h"

namespace sr {

// Which part of the picture remains when the fill amount is below 1.
enum class FillDirection { None, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Radial };

// A filled shape or a named picture. The front end maps the picture name to what it draws; an empty
// name draws a plain (possibly rounded) rectangle in `color`.
class Image : public Widget {
public:
    Image() = default;
    explicit Image(std::string pic, glm::vec4 c = {1, 1, 1, 1}) : picture(std::move(pic)), color(c) {}

    std::string picture;
    glm::vec4 color{1, 1, 1, 1};
    FillDirection fill = FillDirection::None;
    float cornerRadius = 0.0f;  // reference pixels

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace sr
