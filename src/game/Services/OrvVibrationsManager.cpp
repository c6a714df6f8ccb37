// Placeholder bodies; the haptics manager is being written.
#include "game/Services/OrvVibrationsManager.h"

sr::Ref<OrvVibrationsManager> OrvVibrationsManager::Instance;
bool OrvVibrationsManager::IsVibrationEnabled() const { return true; }
void OrvVibrationsManager::SetVibration(bool) {}
void OrvVibrationsManager::LightImpact() {}
void OrvVibrationsManager::MediumImpact() {}
void OrvVibrationsManager::HeavyImpact() {}
void OrvVibrationsManager::SoftImpact() {}
void OrvVibrationsManager::RigidImpact() {}
void OrvVibrationsManager::Success() {}
void OrvVibrationsManager::Failure() {}
void OrvVibrationsManager::onCreated() {
    if (!Instance) Instance = this;
}
