// Placeholder bodies; the sound manager is being written.
#include "game/Services/OrvSoundManager.h"

sr::Ref<OrvSoundManager> OrvSoundManager::Instance;
float OrvSoundManager::SOUND_VOLUME() const { return 1; }
void OrvSoundManager::SOUND_VOLUME(float) {}
bool OrvSoundManager::IsSoundEnabled() const { return true; }
void OrvSoundManager::SetSound(bool) {}
void OrvSoundManager::Play(SoundType) {}
void OrvSoundManager::Play(int) {}
void OrvSoundManager::Stop(int) {}
void OrvSoundManager::onCreated() {
    if (!Instance) Instance = this;
}
void OrvSoundManager::SetAudioLister() {}
