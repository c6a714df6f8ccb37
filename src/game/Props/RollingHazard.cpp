/*
 * Moves an object back and forth on a straight lane and spins its ball part to match, once a
 * frame; a trigger entry by the player runs the hit actions. The two paths share no changing
 * state.
 */
#include "game/Props/RollingHazard.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Volume.h"

using sr::PortableMath;

void RollingHazard::onFrame() {
    const glm::vec3 lane = to - from;
    const float length = glm::length(lane);
    if (length <= 0 || speed <= 0) return;
    const float step = speed * static_cast<float>(sr::Time::deltaTime());
    // One cycle is twice the lane: on a lane of 10, a travelled_ of 13 gives along = 7, heading
    // back.
    travelled_ = std::fmod(travelled_ + step, 2 * length);
    // Out along the lane, then back.
    const float along = travelled_ <= length ? travelled_ : 2 * length - travelled_;
    const glm::vec3 heading = lane / length * (travelled_ <= length ? 1.0f : -1.0f);
    object()->transform().setLocalPosition(from + lane / length * along);
    // Rolls about the level axis across its heading.
    sr::SceneObject* turning = ball.get();
    if (!turning || radius <= 0) return;
    const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0, 1, 0), heading));
    sr::Transform& t = turning->transform();
    t.setLocalRotation(PortableMath::angleAxis(step / radius, axis) * t.localRotation());
}

void RollingHazard::onTriggerEnter(sr::Volume& other) {
    if (!other.object() || !other.object()->compareTag("Player")) return;
    if (sr::Time::time() < calmUntil_) return;
    calmUntil_ = sr::Time::time() + kGraceSeconds;
    // Runs a copy, so an action may change onPlayerHit without upsetting the loop.
    const auto actions = onPlayerHit;
    for (const auto& act : actions)
        if (act) act();
}
