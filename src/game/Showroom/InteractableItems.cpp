#include "game/Showroom/InteractableItems.h"

#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredKeys.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;
using game::openScreen;
using game::clickFeedback;
namespace stored = game::stored;

// The shared buttons act for the zone entered last: each entry replaces what code added before.
void replaceActions(const sr::Ref<sr::Button>& button, std::function<void()> action) {
    sr::Button* b = button.get();
    if (!b) return;
    b->removeAllListeners();
    b->addListener([action = std::move(action)] {
        action();
        clickFeedback();
    });
}

// Press actions. They look the controller up when pressed, so a button outlives no zone.
void doorAction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->isShowRoomOpened)
        gm->Clos_ShowRoom();
    else
        gm->Open_ShowRoom();
    stored::CanShowRoomOpen.write(1);
    showObject(gm->trigger_DoorOpen, false);
    showObject(gm->button_Open_Close_ShowRoom, false);
}

void purchaseVehicleAction() {
    GameManager* gm = GameManager::Instance.get();
    if (stored::Tut_PurchaseVehicle.read() == 0) {
        if (gm) showObject(gm->tutorial_PurchaseVehicle, false);
        stored::Tut_PurchaseVehicle.write(1);
    }
    openScreen(OrvScreenName::SelectVehicle);
}

void editPriceAction() {
    if (GameManager* gm = GameManager::Instance.get()) gm->trade.StartEditingPrice();
    openScreen(OrvScreenName::SetVehiclePrice);
}

void upgradeAction() {
    if (GameManager* gm = GameManager::Instance.get()) gm->UpgradeShoowRoom();
}

}  // namespace

sr::Volume* InteractableItems::zoneVolume() const {
    for (const auto& c : object()->components())
        if (auto* v = dynamic_cast<sr::Volume*>(c.get()); v && v->isTrigger) return v;
    return nullptr;
}

void InteractableItems::onTriggerEnter(sr::Volume& other) {
    if (!other.object() || !other.object()->compareTag("Player")) return;
    GameManager* gm = GameManager::Instance.get();
    playerInside_ = true;

    switch (currentItem) {
        case ItemName::ShowroomDoor:
            if (gm && stored::Tut_OpenDoor.read() == 0) showObject(gm->tutorial_OpenDoor, true);
            ShowRoom_Door_Interaction();
            break;
        case ItemName::Ramp:
            if (gm) {
                sr::SceneObject* ramp = object()->parent();
                gm->currentRamp = ramp;
                gm->currentVehicleHandler = ramp ? ramp->child("Vehicles") : nullptr;
            }
            Ramp_Interaction();
            if (gm) gm->ShowOfferButton();
            break;
        case ItemName::ShowRoomPurchase:
            if (gm) {
                showObject(gm->button_PurchaseShowRoom, true);
                if (stored::Tut_PurchaseShowroom.read() == 0) showObject(gm->tutorial_PurchaseShowRoom, true);
                gm->canPlayerMove = false;  // the player stops in front of the sign
            }
            // Fires once per scene: the zone switches itself off.
            object()->setActive(false);
            break;
        case ItemName::UpgradeShowRoom:
            UpgradeShowRoom_Interaction();
            break;
    }

    showObject(rampArrow, false);
}

void InteractableItems::onTriggerLeave(sr::Volume& other) {
    if (!other.object() || !other.object()->compareTag("Player")) return;
    GameManager* gm = GameManager::Instance.get();
    playerInside_ = false;

    if (gm) {
        switch (currentItem) {
            case ItemName::UpgradeShowRoom:
                showObject(gm->button_UpgradeShowRoom, false);
                break;
            case ItemName::Ramp:
                // currentRamp keeps naming this ramp: the open panels work on it.
                showObject(gm->button_PurchaseVehicle, false);
                showObject(gm->button_EditVehiclePrice, false);
                gm->HideOfferButton();
                gm->OfferRampButton();
                break;
            case ItemName::ShowroomDoor:
                showObject(gm->button_Open_Close_ShowRoom, false);
                break;
            case ItemName::ShowRoomPurchase:
                break;
        }
    }

    showObject(rampArrow, true);
}

void InteractableItems::ShowRoom_Door_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    showObject(gm->button_Open_Close_ShowRoom, true);
    replaceActions(gm->button_Open_Close_ShowRoom, doorAction);
}

void InteractableItems::UpgradeShowRoom_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    showObject(gm->button_UpgradeShowRoom, true);
    replaceActions(gm->button_UpgradeShowRoom, upgradeAction);
}

void InteractableItems::Ramp_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    sr::SceneObject* ramp = object()->parent();
    const RampHandler* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    const int rampId = handler ? handler->RampID : 0;

    if (StoredRamp(rampId).salePrice() != 0.0f) {
        // A vehicle stands on the ramp with its price.
        showObject(gm->button_EditVehiclePrice, true);
        showObject(gm->button_PurchaseVehicle, false);
        showObject(gm->button_ShowHandRamp, false);
        showObject(gm->vehicleRotatorButtons, true);
        replaceActions(gm->button_EditVehiclePrice, editPriceAction);
    } else {
        showObject(gm->button_PurchaseVehicle, true);
        showObject(gm->button_EditVehiclePrice, false);
        showObject(gm->button_ShowHandRamp, false);
        showObject(gm->vehicleRotatorButtons, false);
        if (stored::Tut_PurchaseVehicle.read() == 0) showObject(gm->tutorial_PurchaseVehicle, true);
        replaceActions(gm->button_PurchaseVehicle, purchaseVehicleAction);
    }
}

void InteractableItems::Enable_Disable_Trigger() { startRoutine(EnableTrigger()); }

sr::Routine InteractableItems::EnableTrigger() {
    sr::Ref<sr::Volume> zone(zoneVolume());
    if (!zone) co_return;
    rearming_ = true;
    // A switched-off trigger ends its contacts without a leave: the player counts as entering anew.
    playerInside_ = false;
    zone->setEnabled(false);
    co_await sr::waitRealtime(0.2);
    rearming_ = false;
    if (sr::Volume* v = zone.get()) v->setEnabled(true);
}

void InteractableItems::onHidden() {
    playerInside_ = false;
    // Hidden in the middle of a re-arm: the routine is gone, so switch the trigger back on here
    // or the zone would stay deaf when its object is shown again.
    if (!rearming_) return;
    rearming_ = false;
    if (sr::Volume* v = zoneVolume()) v->setEnabled(true);
}
