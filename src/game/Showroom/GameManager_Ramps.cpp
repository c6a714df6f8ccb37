// Rebuilding the stored ramps, placing new ones, and turning their vehicles.
#include "game/Showroom/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/physics/Volume.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/PlayerController.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/RampPlacementAreas.h"
#include "game/State/AppDataManager.h"
#include "game/State/StoredKeys.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;
namespace stored = game::stored;

// The shortest text that reads back as the same float ("2.5", "-3", "0.1").
std::string floatText(float v) { return sr::FloatText::shortest(v); }

}  // namespace

sr::Routine GameManager::Create_Ramp() {
    // Ramps placed while the rebuild runs raise the count but exist already: only the ramps
    // stored when the scene started are rebuilt, or they would stand there twice.
    const int storedRamps = StoredRamp::Count();
    for (int i = 0; i < std::min(stored::RampNumber.read(), storedRamps); ++i) {
        co_await sr::waitRealtime(0.2);
        if (const glm::vec3 kept = StoredRamp(i).position(); !OnRampGrounds(kept)) {
            sr::Log::info("Pos x= " + floatText(kept.x));
            // A hand-edited position: infinite, or far from the showroom. The ramp stays stored.
            sr::Log::write(StoredRamp::Key("Ramp", i) + ": stored position " + floatText(kept.x) + ", " + floatText(kept.y) +
                           ", " + floatText(kept.z) + " is not on the showroom's grounds; not built");
            co_await sr::waitRealtime(0.7);
            continue;
        }
        // On the grounds but off the floor (the street): brought in.
        const glm::vec3 at = InsidePlacementAreas(i, storedRamps);
        sr::Log::info("Pos x= " + floatText(at.x));

        glm::quat rotation = rampPrefab.rotation();
        if (auto* pos = RampPos.get()) {
            pos->transform().setPosition(at);
            rotation = pos->transform().rotation();
        }
        if (sr::SceneObject* copy = rampPrefab.instantiate(at, rotation)) {
            copy->setName(StoredRamp::Key("Ramp", i));
            if (auto* handler = copy->get<RampHandler>()) handler->RampID = i;
            startRoutine(SetClientStatus(sr::Ref<sr::SceneObject>(copy)));
        }
        co_await sr::waitRealtime(0.7);
    }
}

glm::vec3 GameManager::InsidePlacementAreas(int rampId, int storedRamps) {
    const StoredRamp stored(rampId);
    const glm::vec3 at = stored.position();
    const RampPlacementAreas areas;
    if (areas.empty() || areas.contains(at)) return at;
    // A ramp the street got (placement used to be offered there after a pause) comes in to the
    // nearest spot where it and its zone in front of it (3.2 m from its centre, 2.6 m deep,
    // 4.2 m wide) touch no obstacle and no other ramp with its zone; only its position is
    // stored anew.
    const sr::SceneObject* trigger = handVehicleRamp_Trigger.get();
    const sr::Volume* ghost = trigger ? trigger->get<sr::Volume>() : nullptr;
    const glm::vec3 ramp = ghost ? ghost->size : glm::vec3(3.5f, 1.2f, 3.5f);
    constexpr float kZoneReach = 4.5f, kZoneWidth = 4.2f;
    const float depth = ramp.z * 0.5f + kZoneReach;
    const glm::vec3 footprint(std::max(ramp.x, kZoneWidth), ramp.y, depth);
    const glm::vec3 offset(0, 0, ramp.z * 0.5f - depth * 0.5f);
    std::vector<glm::vec3> others;
    for (int j = 0; j < storedRamps; ++j)
        if (const glm::vec3 p = StoredRamp(j).position(); j != rampId && OnRampGrounds(p) && areas.contains(p)) others.push_back(p);
    const std::optional<glm::vec3> spot = areas.nearestFreeSpot(at, footprint, others, kZoneReach, offset, ramp);
    const std::string was = "x=" + floatText(at.x) + " z=" + floatText(at.z);
    if (!spot) {
        sr::Log::info("Ramp " + std::to_string(rampId) + " stands outside the showroom floor at " + was +
                      " and no free spot is left inside; it stays there");
        return at;
    }
    stored.setPosition(*spot);
    sr::Log::info("Ramp " + std::to_string(rampId) + " stood outside the showroom floor at " + was + "; moved to x=" +
                  floatText(spot->x) + " z=" + floatText(spot->z));
    return *spot;
}

bool GameManager::OnRampGrounds(const glm::vec3& at) const {
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(at[k]) || at[k] < rampGroundsMin[k] || at[k] > rampGroundsMax[k]) return false;
    return true;
}

void GameManager::Show_HandRamp() {
    showObject(button_HandRamp_Ok, true);
    showObject(button_HandRamp_Cancel, true);
    showObject(handvehicleRamp, true);
    if (stored::Tut_RampOk.read() == 0) showObject(tutorial_RampOk, true);
    // Equal limits leave the vertical look a single angle while the ghost is out; Hide_HandRamp
    // puts back -85 to 85.
    SetLookLimits(-30, -30);
}

void GameManager::Hide_HandRamp() {
    showObject(button_HandRamp_Ok, false);
    showObject(button_HandRamp_Cancel, false);
    showObject(handvehicleRamp, false);
    OfferRampButton();
    SetLookLimits(-85, 85);
}

void GameManager::OfferRampButton() {
    if (stored::CanShowRampButton.read() == 0) return;
    const PlayerController* body = fpsPlayer ? fpsPlayer->get<PlayerController>() : nullptr;
    if (body && body->inRampShowArea()) showObject(button_ShowHandRamp, true);
}

// Shows both buttons, and only while currentRamp holds a vehicle. HideRoateButton_Neg hides both
// without that test.
void GameManager::ShowRoateButton_Pos() {
    auto* ramp = currentRamp.get();
    auto* handler = ramp ? ramp->get<RampHandler>() : nullptr;
    if (!handler || !handler->haveVehicle) return;
    showObject(button_Rotate_Pos, true);
    showObject(button_Rotate_Neg, true);
}

void GameManager::HideRoateButton_Neg() {
    showObject(button_Rotate_Pos, false);
    showObject(button_Rotate_Neg, false);
}

void GameManager::Confirm_HandRamp() {
    const TradeResult placed = trade.PlaceRamp();
    if (placed.refusal == TradeRefusal::TooFewCoins) game::openScreen(OrvScreenName::InsufficientCash);
    if (!placed.done()) return;
    game::runWide(OrvSoundManager::Instance).Play(SoundType::Achievement);

    RampHandler* ramp = placedRamp_.get();
    if (stored::ClientViewCamera.read() == 0) {
        game::openScreen(OrvScreenName::girSmall_InformationPanel);
        if (ramp) {
            SetPlayerRotation(ramp->playerPosition.get());
            showObject(ramp->instructionArrows, true);
        }
    }
    ++rampOkCounter;
    if (rampOkCounter > 1) {
        game::runWide(AdsManager::Instance).ShowInterstitial();
        rampOkCounter = 0;
    }
}

int GameManager::PlaceRampAtGhost() {
    sr::SceneObject* trigger = handVehicleRamp_Trigger.get();
    sr::SceneObject* ghost = trigger ? trigger->parent() : nullptr;
    if (!ghost || !rampPrefab) {
        sr::Log::write("GameManager: no ghost ramp or ramp template to place");
        return -1;
    }
    if (stored::Tut_RampOk.read() == 0) {
        stored::Tut_RampOk.write(1);
        showObject(tutorial_RampOk, false);
    }

    const glm::vec3 p = ghost->transform().position();
    sr::SceneObject* copy = rampPrefab.instantiate(p, rampPrefab.rotation());
    // The next number after the stored ramps; a hand-edited count beyond them is mended here.
    const int n = StoredRamp::Count();
    copy->setName(StoredRamp::Key("Ramp", n));
    RampHandler* ramp = copy->get<RampHandler>();
    if (ramp) ramp->RampID = n;
    placedRamp_ = ramp;
    // All of these land in this frame's one commit: a ramp is stored whole or not at all.
    const glm::vec3 at = copy->transform().position();
    StoredRamp(n).setPosition(at);
    sr::Log::info("Pos x= " + floatText(at.x));
    stored::RampNumber.write(n + 1);

    Hide_HandRamp();
    return n;
}

void GameManager::RotateCurrentVehicle(bool positive) {
    RampHandler* ramp = currentRamp ? currentRamp->get<RampHandler>() : nullptr;
    sr::SceneObject* vehicle = ramp ? ramp->gameobject_Vehicle.get() : nullptr;
    if (!vehicle) return;
    // This y is a quaternion component between -1 and 1, not an angle. At 90 degrees about the
    // vertical it is about 0.71, so a press turns by 10.71 or -9.29 degrees.
    const float y = vehicle->transform().rotation().y;
    vehicle->transform().rotate(glm::vec3(0, positive ? y + 10.0f : y - 10.0f, 0));
}
