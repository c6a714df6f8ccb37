#pragma once
#include <cassert>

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

// A run-wide manager. The run start makes every one of them before the first scene is built
// (game::startRun), so the game relies on it; a debug build stops here when a set-up forgot one.
template <class T>
T& runWide(const sr::Ref<T>& instance) {
    assert(instance && "a run-wide manager is missing: start the run with game::startRun");
    return *instance.get();
}

}  // namespace game
