/*
 * Reads the fade strength from the object's animation controller on each call, storing nothing and
 * limiting values that overshoot 0 to 1.
 */
#include "engine/render/ScreenFade.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"

namespace sr {

float ScreenFade::amount() const {
    if (!isShown() || !object()) return 0;
    const auto* controller = object()->get<AnimationController>();
    return controller ? std::clamp(controller->value(value, 0.0f), 0.0f, 1.0f) : 0;
}

}  // namespace sr
