// Placeholder bodies; the music manager is being written.
#include "game/Services/OrvMusicManager.h"

sr::Ref<OrvMusicManager> OrvMusicManager::Instance;
float OrvMusicManager::MUSIC_VOLUME() const { return 1; }
void OrvMusicManager::MUSIC_VOLUME(float) {}
bool OrvMusicManager::IsMusicEnabled() const { return true; }
void OrvMusicManager::SetMusic(bool) {}
void OrvMusicManager::onCreated() {
    if (!Instance) Instance = this;
}
void OrvMusicManager::SetAudioLister() {}
