#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Volume;
}

// A zone on the showroom floor: while the player stands in its box trigger the matching
// heads-up-display buttons are offered, and stepping out takes them away. Only the body
// tagged "Player" counts; clients and other bodies pass through unnoticed.
class InteractableItems : public sr::Behaviour {
public:
    enum class ItemName {
        ShowroomDoor = 0,
        Ramp = 1,
        ShowRoomPurchase = 2,
        UpgradeShowRoom = 3,
    };

    ItemName currentItem = ItemName::ShowroomDoor;
    sr::Ref<sr::SceneObject> rampArrow;  // guide arrow, hidden while the player is inside

    // Entry steps of the button-offering zone kinds.
    void ShowRoom_Door_Interaction();
    void UpgradeShowRoom_Interaction();
    void Ramp_Interaction();

    // Switches the zone's trigger off for 0.2 s of real time, so that a player standing in it
    // is detected entering afresh and is offered the buttons for the ramp's new state.
    void Enable_Disable_Trigger();
    sr::Routine EnableTrigger();

    // The player stands in the zone: entered and not left, and the trigger not switched off since.
    bool holdsPlayer() const { return playerInside_; }

    void onTriggerEnter(sr::Volume& other) override;
    void onTriggerLeave(sr::Volume& other) override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Volume* zoneVolume() const;
    // The ramp zone's entry steps: this ramp becomes the current one and offers its buttons.
    void enterRamp();
    // Another ramp's zone the player stands in (zones of neighbouring ramps overlap), if any.
    InteractableItems* rampZoneHoldingPlayer() const;
    bool rearming_ = false;  // the trigger is switched off by EnableTrigger
    bool playerInside_ = false;
};
