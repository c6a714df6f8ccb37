#include "game/Showroom/DisabledOtherObject.h"

#include "game/State/StoredKeys.h"

namespace {
void hide(const sr::Ref<sr::SceneObject>& object) {
    if (sr::SceneObject* o = object.get()) o->setActive(false);
}
}  // namespace

bool DisabledOtherObject::allowed() const {
    return !isRampButtonHave || game::stored::CanShowRampButton.read() != 0;
}

void DisabledOtherObject::showAllowed(const sr::Ref<sr::SceneObject>& object) const {
    if (sr::SceneObject* o = object.get(); o && allowed()) o->setActive(true);
}

void DisabledOtherObject::onShown() {
    switch (currentObjectBehavior) {
        case ObjectBehavior::Enabler:
            showAllowed(disabledObject);
            break;
        case ObjectBehavior::Disable:
            hide(disabledObject);
            break;
        case ObjectBehavior::DisableOnly:
            hide(disabledObject);
            hide(disableObject2);
            break;
    }
}

void DisabledOtherObject::onHidden() {
    switch (currentObjectBehavior) {
        case ObjectBehavior::Enabler:
            hide(disabledObject);
            break;
        case ObjectBehavior::Disable:
            showAllowed(disabledObject);
            break;
        case ObjectBehavior::DisableOnly:
            break;
    }
}
