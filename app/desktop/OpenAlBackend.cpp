/*
 * Turns voice calls into OpenAL calls. open() hands out an object only once a device and a current
 * context exist, so the other methods rely on both. start() joins a buffer kept per clip with a
 * source from a pool and files the source under the voice's id; the setters look that id up and
 * ignore an unknown one, and stop() puts the source back in the pool. A source runs only while
 * neither the backend's pause flag nor the voice's own is set.
 */
#include "desktop/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace sr::app::desktop {
namespace {

// ALSA and OpenAL print several lines to stderr when there is no sound card; the game reports
// that case in one line of its own, so the probe runs with stderr muted.
ALCdevice* openQuietly() {
    // Text buffered so far goes to the real stderr before descriptor 2 is swapped; the second
    // flush sends what the probe buffered to /dev/null.
    fflush(stderr);
    int saved = dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    // Muted only if the old descriptor was saved, since otherwise stderr could not be restored.
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* d = alcOpenDevice(nullptr);
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
    return d;
}

// Resumes a held source; one that already played to its end stays silent.
void resume(unsigned source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // AL_INITIAL is a voice started while the backend was paused: rewound but not yet played.
    // Playing an AL_STOPPED source would start it again from the beginning.
    if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(source);
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
    ALCdevice* device = openQuietly();
    if (!device) {
        why = "no sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        why = "the sound device refused a context";
        return nullptr;
    }
    std::unique_ptr<OpenAlBackend> b(new OpenAlBackend());
    b->device_ = device;
    b->context_ = context;
    // Asked by name: not every OpenAL ships the extension header (the browser's has neither).
    if (alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE) b->float32Format_ = alGetEnumValue("AL_FORMAT_MONO_FLOAT32");
    if (const ALCchar* n = alcGetString(device, ALC_DEVICE_SPECIFIER)) b->deviceName_ = n;
    alListenerf(AL_GAIN, 1.0f);
    return b;
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source, and the context goes last because the deletions need it current.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
}

// Keyed by the clip's address; the entry holds the clip, so no other clip can take that address
// meanwhile.
unsigned OpenAlBackend::bufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    const auto& s = clip->samples();
    if (float32Format_ != 0) {
        alBufferData(id, float32Format_, s.data(), static_cast<ALsizei>(s.size() * sizeof(float)),
                     clip->sampleRate());
    } else {
        std::vector<std::int16_t> pcm(s.size());
        // Clamped first, as a sample beyond the range would not fit 16 bits: 1.5 becomes 32767,
        // and -0.5 becomes -16383.
        std::transform(s.begin(), s.end(), pcm.begin(),
                       [](float f) { return static_cast<std::int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f); });
        alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     clip->sampleRate());
    }
    buffers_.emplace(clip.get(), Buffer{clip, id});
    return id;
}

unsigned OpenAlBackend::takeSource() {
    if (!freeSources_.empty()) {
        unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    ALuint s = 0;
    alGenSources(1, &s);
    // Position zero relative to the listener keeps the sound centred. Pooled sources keep this, so
    // it is set only on creation.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    return s;
}

void OpenAlBackend::start(const AudioVoice& v) {
    if (!v.clip || !*v.clip || (*v.clip)->samples().empty()) return;
    unsigned buffer = bufferFor(*v.clip);
    unsigned s = takeSource();
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    // A pooled source still has its last voice's settings, so each is set again.
    alSourcef(s, AL_GAIN, v.volume);
    alSourcef(s, AL_PITCH, std::max(v.pitch, 0.01f));
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourceRewind(s);
    if (!paused_) alSourcePlay(s);
    voices_[v.id] = Voice{s, false};
}

void OpenAlBackend::stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    // A source accepts a buffer change only when it is not playing or paused, hence after the
    // stop.
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources_.push_back(it->second.source);
    voices_.erase(it);
}

void OpenAlBackend::setVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) alSourcef(it->second.source, AL_GAIN, volume);
}

void OpenAlBackend::setPitch(VoiceId id, float pitch) {
    if (auto it = voices_.find(id); it != voices_.end()) alSourcef(it->second.source, AL_PITCH, std::max(pitch, 0.01f));
}

void OpenAlBackend::setLoop(VoiceId id, bool loop) {
    if (auto it = voices_.find(id); it != voices_.end())
        alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::setVoicePaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Recorded even while the backend is paused, so setPaused(false) knows which voices to leave
    // held.
    it->second.paused = paused;
    if (paused) alSourcePause(it->second.source);
    else if (!paused_) resume(it->second.source);
}

void OpenAlBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        if (paused) alSourcePause(v.source);
        else resume(v.source);
    }
}

}  // namespace sr::app::desktop
