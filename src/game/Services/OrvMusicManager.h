/*
 * Gives the base volume source music-specific names, holding no second copy of the volume.
 */
#pragma once
#include "game/Services/StoredVolumeSource.h"

// Owns the one background-music source; one per run.
class OrvMusicManager : public StoredVolumeSource {
public:
    static sr::Ref<OrvMusicManager> Instance;
    using StoredVolumeSource::audioSource;

    OrvMusicManager();
    float MUSIC_VOLUME() const { return volume(); }
    void MUSIC_VOLUME(float v) { volume(v); }
    // Judged by volume alone: 0 is off, 0.01 is on.
    bool IsMusicEnabled() const { return volume() > 0.0f; }
    void SetMusic(bool enabled) { enable(enabled); }

    void onCreated() override;
};
