// The showroom's trade: sending clients to ramps, offers and sales, the coin-counting sound.
#include "game/Showroom/GameManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;

RampHandler* handlerOf(const sr::Ref<sr::SceneObject>& ramp) { return ramp ? ramp->get<RampHandler>() : nullptr; }

// The ramp's labels, marker and zone after its offer is gone: the zone re-detects a player
// standing in it, who is then offered what the ramp's new state allows.
void offerGone(RampHandler& r) {
    const StoredRamp stored(r.RampID);
    r.Referesh_Ramp_Prices(stored.roundedSalePrice(), stored.roundedOfferPrice());
    r.canClientMakeOffer = true;
    showObject(r.sprite_Offer, false);
    showObject(r.particle_OnOffer, false);
    showObject(r.instructionArrows, false);
    if (InteractableItems* zone = r.interactableItems.get()) zone->Enable_Disable_Trigger();
}

}  // namespace

sr::SceneObject* GameManager::SendClient(float moveDelay) {
    (void)moveDelay;  // the client's own walking starts it; see ClientController
    if (clientList.empty()) {
        sr::Log::write("GameManager: no client templates configured");
        return nullptr;
    }
    if (currentClientIndex < 0 || static_cast<std::size_t>(currentClientIndex) >= clientList.size())
        currentClientIndex = 0;
    sr::SceneObject* client = clientList[static_cast<std::size_t>(currentClientIndex)].instantiate();
    ++currentClientIndex;
    if (static_cast<std::size_t>(currentClientIndex) >= clientList.size()) currentClientIndex = 0;

    if (RampHandler* handler = handlerOf(currentRamp)) handler->canClientMakeOffer = false;
    return client;
}

sr::Routine GameManager::SetClientStatus(sr::Ref<sr::SceneObject> currentSelectedRamp) {
    co_await sr::waitRealtime(0.3);
    RampHandler* handler = handlerOf(currentSelectedRamp);
    if (!handler) co_return;
    if (!StoredRamp(handler->RampID).offerOpen() && handler->haveVehicle && handler->canClientMakeOffer) SendClient(0.1f);
}

void GameManager::SetClientStatus() {
    RampHandler* handler = handlerOf(currentRamp);
    if (!handler) return;
    if (!StoredRamp(handler->RampID).offerOpen() && handler->canClientMakeOffer) SendClient(0.2f);
}

void GameManager::ShowOfferButton() {
    if (RampHandler* r = handlerOf(currentRamp); r && StoredRamp(r->RampID).offerOpen()) {
        showObject(button_OfferAccept, true);
        showObject(button_OfferReject, true);
    }
    ShowRoateButton_Pos();
}

void GameManager::HideOfferButton() {
    showObject(button_OfferAccept, false);
    showObject(button_OfferReject, false);
    HideRoateButton_Neg();
}

void GameManager::Accept_ClientOffer() {
    RampHandler* r = handlerOf(currentRamp);
    if (!r) return;
    const StoredRamp stored(r->RampID);
    // Without an open offer there is nothing to accept: the vehicle is not given away for 0.
    if (!stored.offerOpen()) return;

    if (VehicleHandler* vehicles = r->rampVehicleHandler.get()) vehicles->DisaleAllVehicles();
    const int offer = stored.roundedOfferPrice();
    stored.clearSale();
    AppDataManager& data = game::runWide(AppDataManager::Instance);
    data.COINS(data.COINS() + offer);
    HideOfferButton();
    showObject(r->particle_VehicleSold, false);
    offerGone(*r);
}

void GameManager::Reject_ClientOffer() {
    RampHandler* r = handlerOf(currentRamp);
    if (!r) return;
    StoredRamp(r->RampID).clearOffer();
    offerGone(*r);
    SetClientStatus();
    HideOfferButton();
}

sr::Routine GameManager::CollectSoundEffect() {
    co_await sr::waitRealtime(0.1);
    game::runWide(OrvSoundManager::Instance).Play(SoundType::Collect);
    if (isCashCounting) {
        startRoutine(CollectSoundEffect());
        co_return;
    }
    isCashCounting = true;
}

void GameManager::SoundEffect() { startRoutine(CollectSoundEffect()); }

void GameManager::CoinCountStarted() {
    // One ticking run for counts that follow each other without a pause; two runs would each
    // end the sound once, so the first end would silence the second count.
    if (!coinCountRunning_) startRoutine(CollectSoundEffect());
    coinCountRunning_ = true;
}

void GameManager::CoinCountEnded() {
    coinCountRunning_ = false;
    isCashCounting = false;
}
