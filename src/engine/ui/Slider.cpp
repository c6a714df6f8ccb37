/*
 * Holds one number within a range. Setters pass it through constrain and then changeTo, which
 * notifies only on a real change; release reports to its own listeners, changed or not.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace sr {

float Slider::constrain(float v) const {
    // NaN would pass through clamp, and as it never equals itself, changeTo would notify every
    // time.
    if (std::isnan(v)) v = min_;
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // Rounding can leave a fractional range: with 0.2 to 2.7, 2.7 rounds to 3 and is brought back
    // to 2.
    if (whole_) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::changeTo(float v) {
    if (v == value_) return;
    value_ = v;
    const auto ls = listeners_;
    for (const auto& f : ls)
        if (f) f(value_);
}

void Slider::setValue(float v) {
    changeTo(constrain(v));
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    changeTo(constrain(value_));
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    changeTo(constrain(value_));
}

bool Slider::slideTo(float v) {
    if (!interactable || !visible()) return false;
    setValue(v);
    return true;
}

void Slider::release() {
    const auto ls = releaseListeners_;
    for (const auto& f : ls)
        if (f) f(value_);
}

}  // namespace sr
