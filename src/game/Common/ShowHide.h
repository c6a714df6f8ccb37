#pragma once
#include "engine/core/SceneObject.h"

namespace game {

// Showing or hiding a button, image or label means (de)activating its scene object.
template <class T>
void showObject(const sr::Ref<T>& widget, bool on) {
    if (T* w = widget.get()) w->object()->setActive(on);
}
inline void showObject(const sr::Ref<sr::SceneObject>& object, bool on) {
    if (sr::SceneObject* o = object.get()) o->setActive(on);
}

}  // namespace game
