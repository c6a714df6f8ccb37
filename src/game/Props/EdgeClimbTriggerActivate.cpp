/*
 * Enables the linked trigger on entry; nothing here disables it again.
 */
#include "game/Props/EdgeClimbTriggerActivate.h"

#include "engine/physics/Volume.h"

void EdgeClimbTriggerActivate::onTriggerEnter(sr::Volume&) {
    if (auto* trigger = triggerToActivate.get()) trigger->setEnabled(true);
}
