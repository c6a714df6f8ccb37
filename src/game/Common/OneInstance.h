#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace game {

// The run-wide managers exist once: the first one made takes `instance`, and a copy that a
// later scene brings along removes its own object.
template <class T>
void takeInstance(sr::Ref<T>& instance, T* self) {
    if (!instance) {
        instance = self;
    } else if (instance.get() != self) {
        sr::destroy(self->object());
    }
}

}  // namespace game
