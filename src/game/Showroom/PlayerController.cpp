/*
 * Turns the player's trigger contacts into heads-up-display requests. The stored DummyRamp value
 * picks the branch on entry: until it is 1 only the demonstration marker gets a response, and that
 * step writes 1, so that later entries look at the placement areas instead. Leaving an area
 * withdraws the button in either state.
 */
#include "game/Showroom/PlayerController.h"

#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"
#include "game/Showroom/GameManager.h"
#include "game/State/StoredKeys.h"

namespace {

namespace stored = game::stored;

bool taggedAs(const sr::Volume& v, const char* tag) { return v.object() && v.object()->compareTag(tag); }

}  // namespace

void PlayerController::onTriggerEnter(sr::Volume& other) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;

    if (stored::DummyRamp.read() == 1) {
        // The first-ramp step is done: placement is offered wherever the floor allows it.
        if (taggedAs(other, "RampShow") && stored::CanShowRampButton.read() != 0)
            gm->hudRequests.show(HudWidget::ShowHandRamp, true);
        return;
    }

    if (!taggedAs(other, "DummyRamp")) return;
    gm->canPlayerMove = false;
    gm->hudRequests.show(HudWidget::ShowHandRamp, true);
    gm->hudRequests.show(HudWidget::TutorialRampShow, true);
    // Stop at the marker at once, not after the walking input fades out.
    sr::FirstPersonInput* input = object()->get<sr::FirstPersonInput>();
    // The body's own input component is preferred; the separate fpsPlayer object is the fallback.
    if (!input && gm->fpsPlayer) input = gm->fpsPlayer->get<sr::FirstPersonInput>();
    if (input) input->zeroMovement();
    if (sr::SceneObject* marker = gm->dummyRamp.get()) marker->setActive(false);
    stored::DummyRamp.write(1);
}

void PlayerController::onTriggerLeave(sr::Volume& other) {
    GameManager* gm = GameManager::Instance.get();
    if (gm && taggedAs(other, "RampShow")) gm->hudRequests.show(HudWidget::ShowHandRamp, false);
}

// Tests current contacts instead of a flag kept by enter and leave, so the answer does not depend
// on either event having been handled. A body without a volume counts as outside.
bool PlayerController::inRampShowArea() const {
    const sr::PhysicsWorld& world = sr::PhysicsWorld::current();
    const sr::Volume* body = object()->get<sr::Volume>();
    if (!body) return false;
    for (const sr::Volume* area : world.volumes())
        if (taggedAs(*area, "RampShow") && world.touching(*body, *area)) return true;
    return false;
}
