// GameManager: placing ramps and turning their vehicles.
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/ShowHide.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/AppDataManager.h"

namespace {

sr::StoredSettings& store() { return sr::StoredSettings::current(); }

std::string shortest(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

void GameManager::Confirm_HandRamp() {
    AppDataManager* data = AppDataManager::Instance.get();
    if (!data || data->COINS() < kRampPrice) {
        game::openScreen(OrvScreenName::InsufficientCash);
        return;
    }
    sr::SceneObject* trigger = handVehicleRamp_Trigger.get();
    sr::SceneObject* ghost = trigger ? trigger->parent() : nullptr;
    if (!ghost || !rampPrefab) {
        sr::Log::write("GameManager: no ghost ramp or ramp template to place");
        return;
    }
    if (data->Tut_RampOk() == 0) {
        data->Tut_RampOk(1);
        game::showObject(tutorial_RampOk, false);
    }

    const glm::vec3 p = ghost->transform().position();
    sr::SceneObject* copy = rampPrefab.instantiate(p, rampPrefab.rotation());
    const int n = data->RampNumber();
    copy->setName(RampHandler::Key("Ramp", n));
    RampHandler* ramp = copy->get<RampHandler>();
    if (ramp) ramp->RampID = n;
    // All of these land in this frame's one commit: a ramp is stored whole or not at all.
    const glm::vec3 at = copy->transform().position();
    store().setFloat(RampHandler::Key("RampPosX", n), at.x);
    store().setFloat(RampHandler::Key("RampPosY", n), at.y);
    store().setFloat(RampHandler::Key("RampPosZ", n), at.z);
    sr::Log::write("Pos x= " + shortest(at.x));
    data->RampNumber(n + 1);

    Hide_HandRamp();
    data->COINS(data->COINS() - kRampPrice);
    if (auto* sound = OrvSoundManager::Instance.get()) sound->Play(SoundType::Achievement);

    if (data->ClientViewCamera() == 0) {
        game::openScreen(OrvScreenName::girSmall_InformationPanel);
        if (ramp) {
            SetPlayerRotation(ramp->playerPosition.get());
            game::showObject(ramp->instructionArrows, true);
        }
    }
    ++rampOkCounter;
    if (rampOkCounter > 1) {
        if (auto* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
        rampOkCounter = 0;
    }
}

void GameManager::RotateCurrentVehicle(bool positive) {
    RampHandler* ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    sr::SceneObject* vehicle = ramp ? ramp->gameobject_Vehicle.get() : nullptr;
    if (!vehicle) return;
    const float y = vehicle->transform().rotation().y;
    vehicle->transform().rotate(glm::vec3(0, positive ? y + 10.0f : y - 10.0f, 0));
}
