#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace sr {

bool Button::press() {
    if (!pressable()) return false;
    // A copy: an action may clear the list, add to it or destroy this button's object.
    const auto actions = listeners_;
    for (const auto& a : actions)
        if (a) a();
    return true;
}

TextLabel* Button::label() const {
    return object()->getInChildren<TextLabel>(true);
}

}  // namespace sr
