/*
 * Each frame blends the object's rotation toward the player, covering a share of the remaining
 * turn.
 */
#include "game/Cameras/CameraFollow.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"

using sr::PortableMath;

void CameraFollow::onFrame() {
    sr::SceneObject* target = player.get();
    if (!target) return;
    sr::Transform& t = object()->transform();
    glm::vec3 dir = target->transform().position() - t.position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::quat wanted = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
    // Speed 5 over a 0.02 s frame gives 0.1, a tenth of the remaining turn; the clamp prevents
    // overshoot.
    float f = speed * static_cast<float>(sr::Time::deltaTime());
    t.setRotation(PortableMath::slerp(t.rotation(), wanted, std::clamp(f, 0.0f, 1.0f)));
}
