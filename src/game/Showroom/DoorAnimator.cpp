/*
 * Turns trigger events from objects tagged Player into a pair of controller flags and a sound.
 * Both events go through setDoor; without a controller it leaves the flags alone, but the sound
 * still plays.
 */
#include "game/Showroom/DoorAnimator.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "game/Common/OneInstance.h"
#include "game/Services/OrvSoundManager.h"

void DoorAnimator::onFirstFrame() { animator = object()->get<sr::AnimationController>(); }

void DoorAnimator::onTriggerEnter(sr::Volume& other) {
    if (!other.object() || !other.object()->compareTag("Player")) return;
    setDoor(true);
    game::runWide(OrvSoundManager::Instance).Play(SoundType::DoorOPen);
}

void DoorAnimator::onTriggerLeave(sr::Volume& other) {
    if (!other.object() || !other.object()->compareTag("Player")) return;
    setDoor(false);
    game::runWide(OrvSoundManager::Instance).Play(SoundType::SoldVehicle);
}

void DoorAnimator::setDoor(bool open) {
    // A player standing in the volume when the scene starts is reported before any first frame.
    if (!animator) animator = object()->get<sr::AnimationController>();
    sr::AnimationController* a = animator.get();
    if (!a) return;
    // Both flags are written each time so they stay opposite: true and false on entering, false
    // and true on leaving.
    a->setBool("DoorOpen", open);
    a->setBool("DoorClose", !open);
}
