#include "game/Services/OrvMusicManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/Services/StoredVolume.h"
#include "game/State/StoredKeys.h"
#include "game/Common/OneInstance.h"

sr::Ref<OrvMusicManager> OrvMusicManager::Instance;


void OrvMusicManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();
    audioSource = object()->get<sr::AudioSource>();
    SetAudioLister();
}

float OrvMusicManager::MUSIC_VOLUME() const { return game::readStoredVolume(game::stored::MUSIC_VOLUME); }

void OrvMusicManager::MUSIC_VOLUME(float v) {
    game::writeStoredVolume(game::stored::MUSIC_VOLUME, v);
    SetAudioLister();
}

bool OrvMusicManager::IsMusicEnabled() const { return MUSIC_VOLUME() > 0.0f; }

void OrvMusicManager::SetMusic(bool enabled) {
    MUSIC_VOLUME(enabled ? 1.0f : 0.0f);
    SetAudioLister();
}

void OrvMusicManager::SetAudioLister() {
    if (sr::AudioSource* source = audioSource.get()) source->setVolume(MUSIC_VOLUME());
}
