#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class AudioSource;
}

// Owns the one background-music source; one per run.
class OrvMusicManager : public sr::Behaviour {
public:
    static sr::Ref<OrvMusicManager> Instance;
    sr::Ref<sr::AudioSource> audioSource;

    float MUSIC_VOLUME() const;
    void MUSIC_VOLUME(float v);
    bool IsMusicEnabled() const;
    void SetMusic(bool enabled);

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    void SetAudioLister();
};
