#pragma once
#include "engine/core/Behaviour.h"
#include "game/State/StoredKey.h"

namespace sr {
class AudioSource;
}

// A run-wide manager of the one audio source on its object, whose volume lives in stored
// settings: read on every call (1 when absent), held to 0..1 on writing, 0 meaning off. The
// sound and the music managers are two of these.
class StoredVolumeSource : public sr::Behaviour {
public:
    bool wantsFrame() const override { return false; }

protected:
    explicit StoredVolumeSource(const game::StoredKey<float>& volumeKey) : volumeKey_(volumeKey) {}

    float volume() const;
    void volume(float v);    // stored, then put on the source
    void enable(bool on);    // full volume, or none
    // Kept across scene changes, with the source found on the object and given its volume.
    // After the derived class has taken its single instance.
    void startUp();
    void SetAudioLister();

    sr::Ref<sr::AudioSource> audioSource;

private:
    const game::StoredKey<float>& volumeKey_;
};
