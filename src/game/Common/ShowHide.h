#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

// Showing or hiding a button, image or label means (de)activating its scene object.
template <class T>
void showObject(const sr::Ref<T>& widget, bool on) {
    if (T* w = widget.get()) w->object()->setActive(on);
}
inline void showObject(const sr::Ref<sr::SceneObject>& object, bool on) {
    if (sr::SceneObject* o = object.get()) o->setActive(on);
}

// Writing a label that may not be configured.
inline void setText(const sr::Ref<sr::TextLabel>& label, const std::string& text) {
    if (sr::TextLabel* l = label.get()) l->text = text;
}

}  // namespace game
