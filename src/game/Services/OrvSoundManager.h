#pragma once
#include <vector>

#include "game/Services/OrvSound.h"
#include "game/Services/SoundType.h"
#include "game/Services/StoredVolumeSource.h"

// Plays the game's sound effects from the table the scene configures; one per run.
class OrvSoundManager : public StoredVolumeSource {
public:
    static sr::Ref<OrvSoundManager> Instance;
    std::vector<OrvSound> sounds;

    OrvSoundManager();
    float SOUND_VOLUME() const { return volume(); }
    void SOUND_VOLUME(float v) { volume(v); }
    bool IsSoundEnabled() const { return volume() > 0.0f; }
    void SetSound(bool enabled) { enable(enabled); }
    void Play(SoundType soundType);
    void Play(int soundType);
    void Stop(int soundType);
    // The table's entry for a type, or null (for sounds played from a source of their own).
    const OrvSound* entry(SoundType soundType) const { return find(static_cast<int>(soundType)); }

    void onCreated() override;

private:
    // The first entry of that type in list order, or null.
    const OrvSound* find(int soundType) const;
    std::vector<int> warnedEmpty_;  // types whose empty clip list has been reported
};
