#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Switches another object along with this one (a panel and the buttons it covers). An object
// marked as the place-ramp button is only shown while "CanShowRampButton" allows it.
class DisabledOtherObject : public sr::Behaviour {
public:
    enum class ObjectBehavior {
        Enabler = 0,      // shown with this object, hidden with it
        Disable = 1,      // hidden while this object is shown
        DisableOnly = 2,  // both objects hidden when this one is shown; nothing when hidden
    };

    sr::Ref<sr::SceneObject> disabledObject;
    sr::Ref<sr::SceneObject> disableObject2;
    ObjectBehavior currentObjectBehavior = ObjectBehavior::Enabler;
    bool isRampButtonHave = false;

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    bool allowed() const;
    void showAllowed(const sr::Ref<sr::SceneObject>& object) const;
};
