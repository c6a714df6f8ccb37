#include "game/Services/OrvMusicManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/store/StoredSettings.h"

sr::Ref<OrvMusicManager> OrvMusicManager::Instance;

namespace {
constexpr const char* kVolumeKey = "MUSIC_VOLUME";
}

void OrvMusicManager::onCreated() {
    if (!Instance) {
        Instance = this;
    } else if (Instance.get() != this) {
        sr::destroy(object());
    }
    object()->keepAcrossScenes();
    audioSource = object()->get<sr::AudioSource>();
    SetAudioLister();
}

float OrvMusicManager::MUSIC_VOLUME() const { return sr::StoredSettings::current().getFloat(kVolumeKey, 1.0f); }

void OrvMusicManager::MUSIC_VOLUME(float v) {
    if (!(v > 0.0f)) v = 0.0f;  // NaN counts as off rather than being stored
    v = std::min(v, 1.0f);
    sr::StoredSettings::current().setFloat(kVolumeKey, v);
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
