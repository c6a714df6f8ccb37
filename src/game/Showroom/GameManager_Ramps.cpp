// Rebuilding the stored ramps, ramp-placement mode and the vehicle-rotation buttons.
#include "game/Showroom/GameManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Common/ShowHide.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredKeys.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;
namespace stored = game::stored;

// The shortest text that reads back as the same float ("2.5", "-3", "0.1").
std::string floatText(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

sr::Routine GameManager::Create_Ramp() {
    // Ramps placed while the rebuild runs raise the count but exist already: only the ramps
    // stored when the scene started are rebuilt, or they would stand there twice.
    const int storedRamps = stored::RampNumber.read();
    for (int i = 0; i < std::min(stored::RampNumber.read(), storedRamps); ++i) {
        co_await sr::waitRealtime(0.2);
        const glm::vec3 at = StoredRamp(i).position();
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

void GameManager::Show_HandRamp() {
    showObject(button_HandRamp_Ok, true);
    showObject(button_HandRamp_Cancel, true);
    showObject(handvehicleRamp, true);
    if (stored::Tut_RampOk.read() == 0) showObject(tutorial_RampOk, true);
    SetLookLimits(-30, -30);
}

void GameManager::Hide_HandRamp() {
    showObject(button_HandRamp_Ok, false);
    showObject(button_HandRamp_Cancel, false);
    showObject(handvehicleRamp, false);
    if (stored::CanShowRampButton.read() != 0) showObject(button_ShowHandRamp, true);
    SetLookLimits(-85, 85);
}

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
