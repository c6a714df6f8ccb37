#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace sr {

class AudioSystem;

// A component that plays sound: one main clip (play/stop/loop) and any number of one-shots
// layered on top of it. Playback runs on real time, so the time scale never bends it; the
// global pause (AudioSystem::setPaused) holds every source in place.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip stops the main clip that was playing.
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p);  // speed and pitch together; applies to what is playing, one-shots too
    bool loop() const { return loop_; }
    void setLoop(bool on);
    // Starts the clip when the source is shown.
    bool playOnShown = false;

    // Starts the main clip from its beginning (restarts it if playing). Nothing without a clip
    // or while the source is not active and enabled.
    void play();
    // Stops the main clip and every one-shot of this source.
    void stop();
    // Plays clip once on top of whatever plays, at volume() x volumeScale and at pitch().
    void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // Holds this source alone; isPlaying() reads false until unpause().
    void pause();
    void unpause();
    bool isPaused() const { return paused_; }

    // The main clip plays (also while the global pause holds it).
    bool isPlaying() const { return main_ != 0 && !paused_; }
    // Seconds into the main clip.
    double time() const;
    // Voices of this source now: main clip and one-shots.
    std::size_t voiceCount() const;

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    friend class AudioSystem;
    bool canPlay() const;

    AudioSystem* system_;
    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
};

}  // namespace sr
