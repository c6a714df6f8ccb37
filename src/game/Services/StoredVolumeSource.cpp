/*
 * Couples a stored volume to an audio source, so that a change is saved and then heard.
 */
#include "game/Services/StoredVolumeSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/Services/StoredVolume.h"

float StoredVolumeSource::volume() const { return game::readStoredVolume(volumeKey_); }

void StoredVolumeSource::volume(float v) {
    // Storing comes first because SetAudioLister reads the volume back: 1.7 is stored as 1 and
    // applied as 1.
    game::writeStoredVolume(volumeKey_, v);
    SetAudioLister();
}

void StoredVolumeSource::enable(bool on) { volume(on ? 1.0f : 0.0f); }

void StoredVolumeSource::startUp() {
    object()->keepAcrossScenes();
    audioSource = object()->get<sr::AudioSource>();
    SetAudioLister();
}

void StoredVolumeSource::SetAudioLister() {
    if (sr::AudioSource* source = audioSource.get()) source->setVolume(volume());
}
