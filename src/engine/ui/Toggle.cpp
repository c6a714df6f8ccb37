/*
 * Stores the switch state and, after a real change, calls a copy of the listener list.
 */
#include "engine/ui/Toggle.h"

namespace sr {

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    const auto ls = listeners_;
    for (const auto& f : ls)
        if (f) f(on_);
}

bool Toggle::click() {
    if (!interactable || !visible()) return false;
    setIsOn(!on_);
    return true;
}

}  // namespace sr
