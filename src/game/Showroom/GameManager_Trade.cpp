// Sending clients to ramps, offers on the ramp the player is at, the client view, the
// coin-counting sound the heads-up display starts. The sales themselves are Trade's.
#include "game/Showroom/GameManager.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/State/StoredKeys.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;

// Null for an empty ref as well as for an object without a RampHandler, so callers need only one
// check.
RampHandler* handlerOf(const sr::Ref<sr::SceneObject>& ramp) { return ramp ? ramp->get<RampHandler>() : nullptr; }

// A ramp with a vehicle for sale, no open offer and no client. haveVehicle alone is not enough:
// it stays true after a sale, and the player may sell a restored offer before the ramp's first
// client is sent.
bool waitsForClient(const RampHandler& r) {
    const StoredRamp stored(r.RampID);
    return r.haveVehicle && stored.salePrice() > 0 && !stored.offerOpen() && r.canClientMakeOffer;
}

}  // namespace

// Makes the client and ties it to the ramp but does not start it walking; SendClient does that
// with Move_Client. On a null result the ramp stays free, because canClientMakeOffer is cleared
// only once a copy exists.
ClientController* GameManager::CreateClient(std::size_t templateIndex, RampHandler& ramp, const sr::SceneObject* at) {
    if (templateIndex >= clientList.size()) {
        sr::Log::write("GameManager: no client template " + std::to_string(templateIndex));
        return nullptr;
    }
    const sr::Template& pattern = clientList[templateIndex];
    sr::SceneObject* copy = at ? pattern.instantiate(at->transform().position(), at->transform().rotation())
                               : pattern.instantiate();
    if (!copy) return nullptr;
    copy->setName("Client" + std::to_string(sentClientCount++));
    ramp.Fit_ClientSpot(copy->transform().position());
    auto* client = copy->get<ClientController>();
    // A template without a controller still yields a client that can be sent.
    if (!client) client = copy->add<ClientController>();
    client->currentClientRamp = &ramp;
    // The ramp counts as taken from here on: waitsForClient and both SetClientStatus versions test
    // this flag before sending anyone.
    ramp.canClientMakeOffer = false;
    return client;
}

// Takes the templates in turn: with three of them the indices run 0, 1, 2, 0. Null means there are
// no templates or no copy could be made.
ClientController* GameManager::SendClient(RampHandler& ramp, float moveDelay) {
    if (clientList.empty()) {
        sr::Log::write("GameManager: no client templates configured");
        return nullptr;
    }
    // An index outside the list restarts at the first template. The negative test comes first
    // because -1 cast to size_t would be a huge number.
    if (currentClientIndex < 0 || static_cast<std::size_t>(currentClientIndex) >= clientList.size()) currentClientIndex = 0;
    ClientController* client = CreateClient(static_cast<std::size_t>(currentClientIndex), ramp);
    // Moves on even when no client was made, so the next call tries another template.
    ++currentClientIndex;
    if (static_cast<std::size_t>(currentClientIndex) >= clientList.size()) currentClientIndex = 0;
    if (client) client->Move_Client(moveDelay);
    return client;
}

// This does not free the ramp: unless canClientMakeOffer is true again by the end of the delay,
// the retry sends nobody. The Ref lets the routine notice a ramp that went away meanwhile.
void GameManager::ClientGaveUp(RampHandler& ramp) {
    sr::Log::info("Client gave up on " + StoredRamp::Key("Ramp", ramp.RampID));
    startRoutine(RetryClient(sr::Ref<RampHandler>(&ramp)));
}

sr::Routine GameManager::RetryClient(sr::Ref<RampHandler> ramp) {
    co_await sr::waitRealtime(kClientRetryDelay);
    // Everything is checked after the wait, since the ramp may have been removed, sold from or
    // given another client in between.
    RampHandler* r = ramp.get();
    if (!r || !waitsForClient(*r)) co_return;
    // The empty test also keeps the modulo below from dividing by zero.
    if (clientList.empty() || !r->clientPostion) co_return;
    // A spot no client can reach would send one after another: leave the ramp free instead.
    const std::size_t next = static_cast<std::size_t>(currentClientIndex) % clientList.size();
    // SendClient passes no spawn spot, so the path is measured from the template's own position.
    if (!sr::NavMesh::current().calculatePath(clientList[next].position(), r->clientPostion->transform().position())) {
        sr::Log::info("No client can reach " + StoredRamp::Key("Ramp", r->RampID));
        co_return;
    }
    SendClient(*r, 0.1f);
}

// Create_Ramp starts this for each ramp it rebuilds, after RampID is set, which the stored lookups
// need. The 0.3 s here is shorter than the 0.9 s between two rebuilt ramps, so clients set out one
// by one.
sr::Routine GameManager::SetClientStatus(sr::Ref<sr::SceneObject> currentSelectedRamp) {
    co_await sr::waitRealtime(0.3);
    RampHandler* handler = handlerOf(currentSelectedRamp);
    if (!handler) co_return;
    if (waitsForClient(*handler)) SendClient(*handler, 0.1f);
}

// Acts at once on currentRamp. Unlike the routine above it tests neither haveVehicle nor the sale
// price; those are left to the caller.
void GameManager::SetClientStatus() {
    RampHandler* handler = handlerOf(currentRamp);
    if (!handler) return;
    if (!StoredRamp(handler->RampID).offerOpen() && handler->canClientMakeOffer) SendClient(*handler, 0.2f);
}

// The heads-up display owns the buttons; the controller only says which offer is open.
void GameManager::ShowOfferButton() {
    RampHandler* r = handlerOf(currentRamp);
    std::optional<int> offer;
    if (r && StoredRamp(r->RampID).offerOpen()) offer = StoredRamp(r->RampID).roundedOfferPrice();
    // Emitted in every case: an empty optional says that the current ramp has no open offer.
    trade.onOfferButtonsWanted.emit(offer);
}

void GameManager::HideOfferButton() { trade.onOfferButtonsDropped.emit(); }

void GameManager::SetCamera_OnClient() { startRoutine(SetCamera_ClientView()); }

// Plays in two shots: the player is put at the ramp's spot and the first camera runs for seven
// seconds, then the second takes over.
sr::Routine GameManager::SetCamera_ClientView() {
    co_await sr::waitRealtime(0.1);
    RampHandler* ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    if (auto* body = fpsPlayer.get(); body && ramp && ramp->playerPosition) {
        const glm::vec3 spot = ramp->playerPosition->transform().position();
        if (auto* walker = body->get<sr::FirstPersonWalker>()) {
            walker->placeAt(spot);
        } else {
            body->transform().setPosition(spot);
        }
    }
    showObject(camera_ClientView1, true);
    if (ramp) showObject(ramp->instructionArrows, false);
    if (auto* look = fpsMainCamera ? fpsMainCamera->get<SmoothMouseLook>() : nullptr) look->setEnabled(true);

    co_await sr::waitRealtime(7.0);
    // Looked up again because entering another ramp's zone changes currentRamp during the wait;
    // the second shot and the arrows follow the ramp that is current now.
    ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    // The pose is copied before the camera is shown, so its view starts at the ramp. Without a
    // pose it is shown from where it already stands.
    if (auto* two = camera_ClientView2.get(); two && ramp && ramp->clientViewCameraPosition) {
        const sr::Transform& pose = ramp->clientViewCameraPosition->transform();
        two->object()->transform().setPosition(pose.position());
        two->object()->transform().setRotation(pose.rotation());
    }
    showObject(camera_ClientView1, false);
    showObject(camera_ClientView2, true);
    if (ramp) showObject(ramp->instructionArrows, true);
    // OfferRampButton does nothing while this is zero, so the ramp button can be offered from here
    // on.
    game::stored::CanShowRampButton.write(1);
    game::stored::AddShow.write(1);
}

// While isCashCounting is true each run starts the next, giving a sound about every 0.1 s. A run
// that finds it false still plays its sound, then sets it and ends the chain.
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

