/*
 * Turns movement into footsteps: each frame adds the flat distance walked, and a full stride
 * triggers a step whose loudness depends on the sound settings and the distance to the camera.
 */
#include "game/Showroom/ClientFootsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/Services/OrvSoundManager.h"

namespace {
// A jump this long in one frame is a warp, not walking.
constexpr float kWarp = 1.0f;
}  // namespace

void ClientFootsteps::onCreated() {
    source_ = object()->get<sr::AudioSource>();
    if (!source_) source_ = object()->add<sr::AudioSource>();
}

void ClientFootsteps::onFirstFrame() { last_ = transform().position(); }

void ClientFootsteps::onFrame() {
    const glm::vec3 now = transform().position();
    const float moved = glm::length(glm::vec2(now.x - last_.x, now.z - last_.z));
    // Updated before the warp test, so a jump is dropped once and not measured again next frame.
    last_ = now;
    if (moved > kWarp) return;
    travelled_ += moved;
    if (travelled_ < stride) return;
    // The remainder carries over: 0.80 m walked with a 0.75 stride leaves 0.05 for the next step.
    travelled_ -= stride;
    step();
}

void ClientFootsteps::step() {
    ++steps_;
    const sr::Camera* view = sr::Camera::main();
    OrvSoundManager* sounds = OrvSoundManager::Instance.get();
    sr::AudioSource* source = source_.get();
    if (!view || !sounds || !source || !sounds->IsSoundEnabled()) return;
    const OrvSound* entry = sounds->entry(SoundType::Footstep);
    if (!entry || entry->clips.empty()) return;
    const float distance = glm::length(view->transform().position() - transform().position());
    const float near = 1.0f - distance / hearing;
    if (near <= 0) return;
    source->setVolume(sounds->SOUND_VOLUME());
    source->setPitch(entry->pitch);
    const auto& clip = entry->clips[static_cast<std::size_t>(variant_++) % entry->clips.size()];
    // Squaring makes the fade steeper: at 4.5 m of 9, near is 0.5 and a quarter of the entry's
    // volume remains.
    source->playOneShot(clip, entry->volume * near * near);
    ++heard_;
}
