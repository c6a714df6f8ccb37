/*
 * Keeps the list of sounding voices and is the clock that decides when they end. Sources ask for
 * voices through startVoice() and stopVoice(), which keep voices_, the source's main_ and the
 * backend in step. beforeFrame() moves the positions forward by unscaled time, wraps looping clips
 * and stops finished ones, then lets the backend update. voices_ stays in starting order, because
 * new voices go to the end and erasing keeps the order.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sr {

AudioSystem::AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) { voices_.reserve(kMaxVoices + 1); }

AudioSystem::~AudioSystem() {
    // Sources die with the scene before the services, so normally nothing is left here.
    for (const auto& v : voices_) backend_->stop(v.id);
    voices_.clear();
}

AudioSystem& AudioSystem::current() { return Engine::current().system<AudioSystem>(); }

// The old voices are stopped while the old backend is still installed, so it receives their stops.
// The new one then inherits the pause state.
void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    while (!voices_.empty()) stopVoice(voices_.back().id);
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    backend_->setPaused(paused_);
}

void AudioSystem::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_->setPaused(paused);
}

void AudioSystem::removeSource(AudioSource* s) { std::erase(sources_, s); }

VoiceId AudioSystem::startVoice(AudioSource& s, const AudioClipPtr& clip, float scale, bool oneShot) {
    if (voices_.size() >= kMaxVoices) {
        // The first one-shot found is the oldest. If only main clips play, the oldest of those is
        // stopped instead.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
        stopVoice(it != voices_.end() ? it->id : voices_.front().id);
    }
    VoiceId id = nextId_++;
    voices_.push_back({id, &s, clip, 0.0, scale, oneShot});
    AudioVoice v;
    v.id = id;
    // Points into voices_, so the address holds only until that vector next changes.
    v.clip = &voices_.back().clip;
    v.source = s.object() ? std::string_view(s.object()->name()) : std::string_view();
    v.realtime = Time::realtime();
    v.volume = s.volume_ * scale;
    v.pitch = s.pitch_;
    v.loop = !oneShot && s.loop_;
    v.oneShot = oneShot;
    backend_->start(v);
    if (s.paused_) backend_->setVoicePaused(id, true);
    return id;
}

void AudioSystem::stopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // This has to come before the erase, which invalidates the iterator.
    if (!it->oneShot && it->source->main_ == id) it->source->main_ = 0;
    voices_.erase(it);
    backend_->stop(id);
}

void AudioSystem::stopAllOf(const AudioSource* s) {
    // Going backwards, an erase only shifts voices that were already looked at.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (i < voices_.size() && voices_[i].source == s) stopVoice(voices_[i].id);
}

void AudioSystem::sourceChanged(const AudioSource& s, bool volume, bool pitch, bool loop) {
    for (const auto& v : voices_) {
        if (v.source != &s) continue;
        if (volume) backend_->setVolume(v.id, s.volume_ * v.scale);
        if (pitch) backend_->setPitch(v.id, s.pitch_);
        if (loop && !v.oneShot) backend_->setLoop(v.id, s.loop_);
    }
}

void AudioSystem::sourcePaused(const AudioSource& s, bool paused) {
    for (const auto& v : voices_)
        if (v.source == &s) backend_->setVoicePaused(v.id, paused);
}

const AudioSystem::Voice* AudioSystem::findVoice(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

std::size_t AudioSystem::countOf(const AudioSource* s) const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [s](const Voice& v) { return v.source == s; }));
}

void AudioSystem::beforeFrame() {
    double dt = Time::unscaledDeltaTime();
    if (!paused_ && dt > 0) {
        for (std::size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            const AudioSource& s = *v.source;
            if (s.paused_) {
                ++i;
                continue;
            }
            v.position += dt * s.pitch_;
            double len = v.clip->length();
            bool looping = !v.oneShot && s.loop_;
            // The tolerance counts a position that rounding left a hair short of the end as
            // finished. A clip of length zero goes on to the stop below even when looping, so fmod
            // never divides by zero.
            if (v.position + 1e-9 < len) {
                ++i;
            } else if (looping && len > 0) {
                // Keeps the overshoot so the loop does not drift: 2.05 s into a 2 s clip becomes
                // 0.05 s.
                v.position = std::fmod(v.position, len);
                if (len - v.position < 1e-9) v.position = 0;
                ++i;
            } else {
                stopVoice(v.id);  // erases index i; the next voice slides into it
            }
        }
    }
    backend_->update(Time::realtime());
}

}  // namespace sr
