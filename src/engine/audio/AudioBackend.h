#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sr {

using VoiceId = std::uint64_t;

// One sound started on a source: its main clip or a one-shot layered on top. The audio model
// decides when a voice ends (it keeps the clock), so every start gets exactly one stop.
struct AudioVoice {
    VoiceId id = 0;
    const AudioClipPtr* clip = nullptr;  // the backend may copy the pointer to keep the clip alive
    std::string_view source;             // name of the source's object, valid during the call
    double realtime = 0;                 // when it started
    float volume = 1;                    // effective: source volume x one-shot scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

// Turns the audio model into sound. The model tells it about voices starting, stopping and
// changing; a real device pulls the clip's samples (mono float32) when a voice starts.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void start(const AudioVoice& voice) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual void setVolume(VoiceId id, float volume) = 0;
    virtual void setPitch(VoiceId id, float pitch) = 0;
    virtual void setLoop(VoiceId, bool) {}
    // A single source paused on its own (the voice keeps its place).
    virtual void setVoicePaused(VoiceId, bool) {}
    // The global pause: every voice holds, new ones start held.
    virtual void setPaused(bool paused) = 0;
    // Once per frame, after the model advanced its voices.
    virtual void update(double /*realtime*/) {}
};

struct PlayRecord {
    double realtime;
    std::string clip;
    float volume;
    float pitch;
    bool oneShot;
    bool loop;
    std::string source;
};

// Plays nothing and records every start, for headless runs and tests. Names are interned on
// first sight, so a play in steady state costs no allocation (until the record list has to grow).
class SilentAudioBackend : public AudioBackend {
public:
    SilentAudioBackend() { entries_.reserve(1024); }

    void start(const AudioVoice& voice) override;
    void stop(VoiceId id) override;
    void setVolume(VoiceId, float) override {}
    void setPitch(VoiceId, float) override {}
    void setPaused(bool paused) override { paused_ = paused; }

    std::vector<PlayRecord> records() const;
    std::size_t recordCount() const { return entries_.size(); }
    void clearRecords() { entries_.clear(); }
    std::size_t stopCount() const { return stops_; }
    bool paused() const { return paused_; }

private:
    struct Entry {
        double realtime;
        std::uint32_t clip, source;
        float volume, pitch;
        bool oneShot, loop;
    };
    std::uint32_t intern(std::string_view s);

    std::vector<Entry> entries_;
    std::map<std::string, std::uint32_t, std::less<>> index_;
    std::deque<std::string> names_;
    std::size_t stops_ = 0;
    bool paused_ = false;
};

}  // namespace sr
