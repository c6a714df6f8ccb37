#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Services/OrvSound.h"
#include "game/Services/SoundType.h"

namespace sr {
class AudioSource;
}

// Plays the game's sound effects from the table the scene configures; one per run.
class OrvSoundManager : public sr::Behaviour {
public:
    static sr::Ref<OrvSoundManager> Instance;
    std::vector<OrvSound> sounds;

    float SOUND_VOLUME() const;
    void SOUND_VOLUME(float v);
    bool IsSoundEnabled() const;
    void SetSound(bool enabled);
    void Play(SoundType soundType);
    void Play(int soundType);
    void Stop(int soundType);
    // The table's entry for a type, or null (for sounds played from a source of their own).
    const OrvSound* entry(SoundType soundType) const { return find(static_cast<int>(soundType)); }

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    void SetAudioLister();
    // The first entry of that type in list order, or null.
    const OrvSound* find(int soundType) const;
    sr::Ref<sr::AudioSource> audioSource;
    std::vector<int> warnedEmpty_;  // types whose empty clip list has been reported
};
