/*
 * Answers this object's shown and hidden events by switching up to two others, with no frame
 * updates. Hiding is unconditional, while showing goes through showAllowed, so a marked object
 * stays as it was when the stored flag reads 0.
 */
#include "game/Showroom/DisabledOtherObject.h"

#include "game/State/StoredKeys.h"

namespace {
void hide(const sr::Ref<sr::SceneObject>& object) {
    if (sr::SceneObject* o = object.get()) o->setActive(false);
}
}  // namespace

bool DisabledOtherObject::allowed() const {
    // For a marked object the stored value is read on each call, so a change counts from the next
    // event.
    return !isRampButtonHave || game::stored::CanShowRampButton.read() != 0;
}

void DisabledOtherObject::showAllowed(const sr::Ref<sr::SceneObject>& object) const {
    if (sr::SceneObject* o = object.get(); o && allowed()) o->setActive(true);
}

void DisabledOtherObject::onShown() {
    if (currentObjectBehavior == ObjectBehavior::Enabler)
        showAllowed(disabledObject);
    else
        hide(disabledObject);  // Disable and DisableOnly
    if (currentObjectBehavior == ObjectBehavior::DisableOnly) hide(disableObject2);
}

void DisabledOtherObject::onHidden() {
    // DisableOnly leaves both objects as they are.
    if (currentObjectBehavior == ObjectBehavior::Enabler) hide(disabledObject);
    if (currentObjectBehavior == ObjectBehavior::Disable) showAllowed(disabledObject);
}
