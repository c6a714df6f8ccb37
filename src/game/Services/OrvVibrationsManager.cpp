/*
 * Gates touch feedback behind a stored switch: the public impact and result methods pass their
 * kind to play, which asks IsVibrationEnabled before reaching the platform. No copy of the switch
 * is held here.
 */
#include "game/Services/OrvVibrationsManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Haptics.h"
#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<OrvVibrationsManager> OrvVibrationsManager::Instance;


void OrvVibrationsManager::onCreated() {
    game::takeInstance(Instance, this);
}

bool OrvVibrationsManager::IsVibrationEnabled() const {
    // Only exactly 1 counts as on: a damaged or foreign value keeps the device quiet.
    return game::stored::IsVibrationEnabled.read() == 1;
}

// Writes 1 or 0, matching the exact comparison with 1 in IsVibrationEnabled.
void OrvVibrationsManager::SetVibration(bool enabled) {
    game::stored::IsVibrationEnabled.write(enabled ? 1 : 0);
}

// The setting is read again on each call, so a change made through SetVibration applies from the
// next impact.
void OrvVibrationsManager::play(sr::HapticKind kind) const {
    if (!IsVibrationEnabled()) return;
    sr::Haptics::play(kind);
}

void OrvVibrationsManager::LightImpact() { play(sr::HapticKind::LightImpact); }
void OrvVibrationsManager::MediumImpact() { play(sr::HapticKind::MediumImpact); }
void OrvVibrationsManager::HeavyImpact() { play(sr::HapticKind::HeavyImpact); }
void OrvVibrationsManager::SoftImpact() { play(sr::HapticKind::SoftImpact); }
void OrvVibrationsManager::RigidImpact() { play(sr::HapticKind::RigidImpact); }
void OrvVibrationsManager::Success() { play(sr::HapticKind::Success); }
void OrvVibrationsManager::Failure() { play(sr::HapticKind::Failure); }
