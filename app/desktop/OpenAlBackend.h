#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace sr::app::desktop {

// Plays the audio model's voices through OpenAL Soft: one AL source per voice, one AL buffer per
// clip (uploaded on first play and kept for the run). Sources are 2D: the game's sounds are
// interface and ambience sounds, not placed in the world.
class OpenAlBackend : public AudioBackend {
public:
    // Opens the default device; null with the reason when there is none (no sound card).
    static std::unique_ptr<OpenAlBackend> open(std::string& why);
    ~OpenAlBackend() override;

    void start(const AudioVoice& voice) override;
    void stop(VoiceId id) override;
    void setVolume(VoiceId id, float volume) override;
    void setPitch(VoiceId id, float pitch) override;
    void setLoop(VoiceId id, bool loop) override;
    void setVoicePaused(VoiceId id, bool paused) override;
    void setPaused(bool paused) override;

    const std::string& deviceName() const { return deviceName_; }

private:
    OpenAlBackend() = default;
    unsigned bufferFor(const AudioClipPtr& clip);
    unsigned takeSource();

    struct Buffer {
        AudioClipPtr clip;  // keeps the samples' owner alive as long as the buffer
        unsigned id = 0;
    };
    struct Voice {
        unsigned source = 0;
        bool paused = false;  // paused on its own
    };

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    int float32Format_ = 0;  // the mono float format where the device has it, else 0 (16-bit buffers)
    bool paused_ = false;
    std::string deviceName_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<unsigned> freeSources_;
};

}  // namespace sr::app::desktop
