#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace sr {

// An on/off switch.
class Toggle : public Widget {
public:
    Toggle() = default;
    explicit Toggle(bool on) : on_(on) {}

    bool interactable = true;

    bool isOn() const { return on_; }
    // Listeners hear of it only when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { on_ = on; }
    // The player's click: flips the state; refused (false) unless interactable and visible.
    bool click();

    void addListener(std::function<void(bool)> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }

private:
    bool on_ = false;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace sr
