#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Subsystem.h"

namespace sr {

class AudioSource;

// Owns the backend, the sources and the voices they play, and the global pause. Voices advance
// on real time in beforeFrame; a voice that reaches its clip's end is stopped here, so the model
// (not the device) says what is playing and headless runs repeat exactly.
class AudioSystem : public Subsystem {
public:
    static constexpr std::size_t kMaxVoices = 64;  // beyond this the oldest one-shot gives way

    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& current();

    // Voices that were playing are stopped; the new backend hears only what starts afterwards.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The recording backend when it is the one installed, else null.
    SilentAudioBackend* silent() { return dynamic_cast<SilentAudioBackend*>(backend_.get()); }

    void setPaused(bool paused);
    bool paused() const { return paused_; }

    const std::vector<AudioSource*>& sources() const { return sources_; }
    std::size_t voiceCount() const { return voices_.size(); }

    void beforeFrame() override;

private:
    friend class AudioSource;
    struct Voice {
        VoiceId id;
        AudioSource* source;
        AudioClipPtr clip;
        double position;  // seconds into the clip
        float scale;      // one-shot volume scale (1 for the main clip)
        bool oneShot;
    };

    void addSource(AudioSource* s) { sources_.push_back(s); }
    void removeSource(AudioSource* s);
    VoiceId startVoice(AudioSource& s, const AudioClipPtr& clip, float scale, bool oneShot);
    void stopVoice(VoiceId id);
    void stopAllOf(const AudioSource* s);
    void sourceChanged(const AudioSource& s, bool volume, bool pitch, bool loop);
    void sourcePaused(const AudioSource& s, bool paused);
    const Voice* findVoice(VoiceId id) const;
    std::size_t countOf(const AudioSource* s) const;

    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace sr
