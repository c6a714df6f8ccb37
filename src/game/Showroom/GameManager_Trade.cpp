// GameManager: clients, sales and the client view.
#include <string>

#include "engine/core/Log.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/store/StoredSettings.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Common/ShowHide.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"

namespace {

using game::showObject;

sr::StoredSettings& store() { return sr::StoredSettings::current(); }

int storedPrice(const RampHandler& r, const char* prefix) {
    return RampHandler::RoundPrice(store().getFloat(r.Key(prefix), 0.0f));
}

}  // namespace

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
    if (!client) client = copy->add<ClientController>();
    client->currentClientRamp = &ramp;
    ramp.canClientMakeOffer = false;
    return client;
}

ClientController* GameManager::SendClient(RampHandler& ramp, float moveDelay) {
    if (clientList.empty()) {
        sr::Log::write("GameManager: no client templates configured");
        return nullptr;
    }
    if (currentClientIndex < 0 || static_cast<std::size_t>(currentClientIndex) >= clientList.size()) currentClientIndex = 0;
    ClientController* client = CreateClient(static_cast<std::size_t>(currentClientIndex), ramp);
    ++currentClientIndex;
    if (static_cast<std::size_t>(currentClientIndex) >= clientList.size()) currentClientIndex = 0;
    if (client) client->Move_Client(moveDelay);
    return client;
}

void GameManager::ClientGaveUp(RampHandler& ramp) {
    sr::Log::write("Client gave up on " + ramp.Key("Ramp"));
    startRoutine(RetryClient(sr::Ref<RampHandler>(&ramp)));
}

sr::Routine GameManager::RetryClient(sr::Ref<RampHandler> ramp) {
    co_await sr::waitRealtime(kClientRetryDelay);
    RampHandler* r = ramp.get();
    if (!r || !r->haveVehicle || !r->canClientMakeOffer || store().getFloat(r->Key("OfferPrice"), 0.0f) > 0) co_return;
    if (clientList.empty() || !r->clientPostion) co_return;
    // A spot no client can reach would send one after another: leave the ramp free instead.
    const std::size_t next = static_cast<std::size_t>(currentClientIndex) % clientList.size();
    if (!sr::NavMesh::current().calculatePath(clientList[next].position(), r->clientPostion->transform().position())) {
        sr::Log::write("No client can reach " + r->Key("Ramp"));
        co_return;
    }
    SendClient(*r, 0.1f);
}

void GameManager::SellForOffer(RampHandler& r) {
    if (VehicleHandler* vehicles = r.rampVehicleHandler.get()) vehicles->DisaleAllVehicles();
    store().setInt(r.Key("SalePrice"), 0);
    const int offer = storedPrice(r, "OfferPrice");
    if (auto* data = AppDataManager::Instance.get()) data->COINS(data->COINS() + offer);
    store().setInt(r.Key("OfferPrice"), 0);
    r.Referesh_Ramp_Prices(storedPrice(r, "SalePrice"), storedPrice(r, "OfferPrice"));
}

void GameManager::Accept_ClientOffer_AutoSale(RampHandler& r) {
    if (store().getFloat(r.Key("OfferPrice"), 0.0f) <= 0) return;
    SellForOffer(r);
    HideOfferButton();
    showObject(r.particle_VehicleSold, false);
    showObject(r.sprite_Offer, false);
    showObject(r.particle_OnOffer, false);
    r.canClientMakeOffer = true;
    r.isVehicleSaled = true;
    showObject(r.instructionArrows, false);
    if (auto* sound = OrvSoundManager::Instance.get()) sound->Play(SoundType::SoldVehicle);
}

void GameManager::SetCamera_OnClient() { startRoutine(SetCamera_ClientView()); }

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
    ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    if (auto* two = camera_ClientView2.get(); two && ramp && ramp->clientViewCameraPosition) {
        const sr::Transform& pose = ramp->clientViewCameraPosition->transform();
        two->object()->transform().setPosition(pose.position());
        two->object()->transform().setRotation(pose.rotation());
    }
    showObject(camera_ClientView1, false);
    showObject(camera_ClientView2, true);
    if (ramp) showObject(ramp->instructionArrows, true);
    store().setInt("CanShowRampButton", 1);
    store().setInt("AddShow", 1);
}
