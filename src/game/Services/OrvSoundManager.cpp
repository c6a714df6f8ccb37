/*
 * Plays effects by looking up the type in the configured table, drawing one of its clips at random
 * and firing it on the single shared source. An unlisted type, an empty clip list or a missing
 * source ends the call without sound.
 */
#include "game/Services/OrvSoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<OrvSoundManager> OrvSoundManager::Instance;

OrvSoundManager::OrvSoundManager() : StoredVolumeSource(game::stored::SOUND_VOLUME) {}

void OrvSoundManager::onCreated() {
    game::takeInstance(Instance, this);
    startUp();
}

const OrvSound* OrvSoundManager::find(int soundType) const {
    for (const auto& s : sounds)
        if (static_cast<int>(s.type) == soundType) return &s;
    return nullptr;
}

void OrvSoundManager::Play(SoundType soundType) { Play(static_cast<int>(soundType)); }

void OrvSoundManager::Play(int soundType) {
    const OrvSound* entry = find(soundType);
    if (!entry) return;
    if (entry->clips.empty()) {
        // A table entry without clips is a configuration slip: say so once, then stay quiet.
        if (std::find(warnedEmpty_.begin(), warnedEmpty_.end(), soundType) == warnedEmpty_.end()) {
            warnedEmpty_.push_back(soundType);
            sr::Log::write("OrvSoundManager: sound " + std::to_string(soundType) + " has no clips");
        }
        return;
    }
    sr::AudioSource* source = audioSource.get();
    if (!source) return;
    // Pitch is set on the shared source itself, while volume travels with the single shot, so the
    // stored volume on the source stays untouched.
    source->setPitch(entry->pitch);
    const int index = sr::Random::range(0, static_cast<int>(entry->clips.size()));
    source->playOneShot(entry->clips[static_cast<std::size_t>(index)], entry->volume);
}

// Stopping works on the source, not on one effect: a listed type stops the shared source, an
// unlisted one does nothing.
void OrvSoundManager::Stop(int soundType) {
    if (!find(soundType)) return;
    if (sr::AudioSource* source = audioSource.get()) source->stop();
}
