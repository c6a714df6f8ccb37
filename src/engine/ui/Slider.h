#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace sr {

// A value in [min, max], dragged by the player or set from code.
class Slider : public Widget {
public:
    Slider() = default;
    Slider(float min, float max, float value) : min_(min), max_(max) { value_ = constrain(value); }

    bool interactable = true;

    float value() const { return value_; }
    float min() const { return min_; }
    float max() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    float normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

    // Clamps (and rounds in whole-number mode); listeners hear of it only when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = constrain(v); }
    void setNormalizedValue(float t) { setValue(min_ + t * (max_ - min_)); }
    // The range and the rounding re-constrain the current value, with notification when it moves.
    void setRange(float min, float max);
    void setWholeNumbers(bool on);

    // The player's drag: refused (false) unless interactable and visible.
    bool slideTo(float v);
    // The drag ends: the release listeners hear the value it ended on (a setting too costly to
    // apply at every step of a drag, or one that moves the slider itself, waits for this).
    void release();

    void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }
    void addReleaseListener(std::function<void(float)> f) { releaseListeners_.push_back(std::move(f)); }
    void removeAllListeners() {
        listeners_.clear();
        releaseListeners_.clear();
    }

private:
    float constrain(float v) const;
    void changeTo(float v);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_ = false;
    std::vector<std::function<void(float)>> listeners_;
    std::vector<std::function<void(float)>> releaseListeners_;
};

}  // namespace sr
