#include "game/Showroom/InteractableItems.h"

#include "engine/core/Scene.h"
#include "engine/physics/Volume.h"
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
void replaceActions(const GameManager& gm, HudWidget button, std::function<void()> action) {
    gm.hudRequests.setAction(button, [action = std::move(action)] {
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
    gm->ShowPart(ShowroomPart::DoorZone, false);
    gm->hudRequests.show(HudWidget::OpenCloseShowRoom, false);
}

void purchaseVehicleAction() {
    GameManager* gm = GameManager::Instance.get();
    if (stored::Tut_PurchaseVehicle.read() == 0) {
        if (gm) gm->hudRequests.show(HudWidget::TutorialPurchaseVehicle, false);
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

// Returns the first trigger volume and passes over solid ones; null if there is none. Whether the
// volume is enabled is not tested, which lets onHidden find the one that EnableTrigger switched
// off.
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
            if (gm && stored::Tut_OpenDoor.read() == 0) gm->hudRequests.show(HudWidget::TutorialOpenDoor, true);
            ShowRoom_Door_Interaction();
            break;
        case ItemName::Ramp:
            enterRamp();
            break;
        case ItemName::ShowRoomPurchase:
            if (gm) {
                gm->hudRequests.show(HudWidget::PurchaseShowRoom, true);
                if (stored::Tut_PurchaseShowroom.read() == 0) gm->hudRequests.show(HudWidget::TutorialPurchaseShowRoom, true);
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
                gm->hudRequests.show(HudWidget::UpgradeShowRoom, false);
                break;
            case ItemName::Ramp:
                // The zones of two ramps side by side overlap: stepping out of one while
                // still standing in the other gives that one's buttons back, not none.
                if (InteractableItems* still = rampZoneHoldingPlayer()) {
                    still->enterRamp();
                    break;
                }
                // currentRamp keeps naming this ramp: the open panels work on it.
                gm->hudRequests.show(HudWidget::PurchaseVehicle, false);
                gm->hudRequests.show(HudWidget::EditVehiclePrice, false);
                gm->HideOfferButton();
                gm->OfferRampButton();
                break;
            case ItemName::ShowroomDoor:
                gm->hudRequests.show(HudWidget::OpenCloseShowRoom, false);
                break;
            case ItemName::ShowRoomPurchase:
                break;
        }
    }

    showObject(rampArrow, true);
}

void InteractableItems::enterRamp() {
    GameManager* gm = GameManager::Instance.get();
    if (gm) {
        sr::SceneObject* ramp = object()->parent();
        gm->currentRamp = ramp;
        gm->currentVehicleHandler = ramp ? ramp->child("Vehicles") : nullptr;
    }
    Ramp_Interaction();
    if (gm) gm->ShowOfferButton();
}

InteractableItems* InteractableItems::rampZoneHoldingPlayer() const {
    for (InteractableItems* zone : sr::Scene::current().findComponents<InteractableItems>())
        if (zone != this && zone->currentItem == ItemName::Ramp && zone->holdsPlayer() && zone->object()->activeInScene())
            return zone;
    return nullptr;
}

void InteractableItems::ShowRoom_Door_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->hudRequests.show(HudWidget::OpenCloseShowRoom, true);
    replaceActions(*gm, HudWidget::OpenCloseShowRoom, doorAction);
}

void InteractableItems::UpgradeShowRoom_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->hudRequests.show(HudWidget::UpgradeShowRoom, true);
    replaceActions(*gm, HudWidget::UpgradeShowRoom, upgradeAction);
}

void InteractableItems::Ramp_Interaction() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    sr::SceneObject* ramp = object()->parent();
    const RampHandler* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    const int rampId = handler ? handler->RampID : 0;

    if (StoredRamp(rampId).salePrice() != 0.0f) {
        // A vehicle stands on the ramp with its price.
        gm->hudRequests.show(HudWidget::EditVehiclePrice, true);
        gm->hudRequests.show(HudWidget::PurchaseVehicle, false);
        gm->hudRequests.show(HudWidget::ShowHandRamp, false);
        gm->hudRequests.show(HudWidget::VehicleRotatorButtons, true);
        replaceActions(*gm, HudWidget::EditVehiclePrice, editPriceAction);
    } else {
        gm->hudRequests.show(HudWidget::PurchaseVehicle, true);
        gm->hudRequests.show(HudWidget::EditVehiclePrice, false);
        gm->hudRequests.show(HudWidget::ShowHandRamp, false);
        gm->hudRequests.show(HudWidget::VehicleRotatorButtons, false);
        if (stored::Tut_PurchaseVehicle.read() == 0) gm->hudRequests.show(HudWidget::TutorialPurchaseVehicle, true);
        replaceActions(*gm, HudWidget::PurchaseVehicle, purchaseVehicleAction);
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
