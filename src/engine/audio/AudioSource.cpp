/*
 * Keeps one source's settings and passes real changes on to the audio system, which owns the
 * voices. main_ is the id of the main clip's voice, or 0 when there is none; the system zeroes it
 * when that voice stops, so play() and setClip() can rely on it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"

namespace sr {

AudioSource::AudioSource() : system_(&AudioSystem::current()) { system_->addSource(this); }

// Voices hold a raw pointer to their source, so they have to be stopped before it goes away.
AudioSource::~AudioSource() {
    system_->stopAllOf(this);
    system_->removeSource(this);
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    if (main_) system_->stopVoice(main_);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume_) return;
    volume_ = v;
    system_->sourceChanged(*this, true, false, false);
}

void AudioSource::setPitch(float p) {
    p = std::max(p, 0.0f);
    if (p == pitch_) return;
    pitch_ = p;
    system_->sourceChanged(*this, false, true, false);
}

void AudioSource::setLoop(bool on) {
    if (on == loop_) return;
    loop_ = on;
    system_->sourceChanged(*this, false, false, true);
}

bool AudioSource::canPlay() const { return object() && enabled() && object()->activeInScene(); }

void AudioSource::play() {
    if (main_) system_->stopVoice(main_);
    // The old main voice is already stopped here, so calling play() on a source that cannot play
    // still ends its sound.
    if (!clip_ || !canPlay()) return;
    paused_ = false;
    main_ = system_->startVoice(*this, clip_, 1.0f, false);
}

void AudioSource::stop() {
    system_->stopAllOf(this);
    paused_ = false;
}

void AudioSource::playOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !canPlay()) return;
    // The scale has no upper limit: 2 at volume 0.5 starts the voice at 1.0.
    system_->startVoice(*this, clip, std::max(volumeScale, 0.0f), true);
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    system_->sourcePaused(*this, true);
}

void AudioSource::unpause() {
    if (!paused_) return;
    paused_ = false;
    system_->sourcePaused(*this, false);
}

double AudioSource::time() const {
    const auto* v = system_->findVoice(main_);
    return v ? v->position : 0.0;
}

std::size_t AudioSource::voiceCount() const { return system_->countOf(this); }

void AudioSource::onShown() {
    if (playOnShown && !main_) play();
}

void AudioSource::onHidden() { stop(); }

}  // namespace sr
