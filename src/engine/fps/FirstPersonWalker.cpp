/*
 * Turns the walking input into a floor displacement relative to the view's yaw and has the physics
 * world move the body's capsule by it. Both direction conversions take their yaw from the same
 * place, so a script can turn a world heading into the input that produces it. Placing the body
 * sets its position directly and drops the current walking input.
 */
#include "engine/fps/FirstPersonWalker.h"

#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/physics/PhysicsWorld.h"

namespace sr {

void FirstPersonWalker::placeAt(const glm::vec3& p) {
    object()->transform().setPosition(p);
    lastPlaced_ = Time::time();
    if (auto* in = input ? input.get() : object()->get<FirstPersonInput>()) in->zeroMovement();
}

float FirstPersonWalker::yawRadians() const {
    const SceneObject* o = view ? view.get() : object();
    glm::vec3 f = o->transform().forward();
    // Looking straight up or down has no yaw of its own: keep walking along the body.
    if (f.x * f.x + f.z * f.z < 1e-8f) f = object()->transform().forward();
    return PortableMath::atan2(f.x, f.z);
}

glm::vec2 FirstPersonWalker::worldFromInput(const glm::vec2& in) const {
    float yaw = yawRadians();
    float s = PortableMath::sin(yaw), c = PortableMath::cos(yaw);
    // forward = (sin, cos), right = (cos, -sin) on the x-z floor.
    return {in.y * s + in.x * c, in.y * c - in.x * s};
}

// Transposes the rotation in worldFromInput, which inverts it while the yaw stays the same: at 90
// degrees world (1, 0) gives input (0, 1), and that maps back to (1, 0).
glm::vec2 FirstPersonWalker::inputFromWorld(const glm::vec2& w) const {
    float yaw = yawRadians();
    float s = PortableMath::sin(yaw), c = PortableMath::cos(yaw);
    return {w.x * c - w.y * s, w.x * s + w.y * c};
}

void FirstPersonWalker::onFrame() {
    if (!input) input = object()->get<FirstPersonInput>();
    FirstPersonInput* in = input.get();
    if (!in) return;
    glm::vec2 m = in->move();
    if (m == glm::vec2(0)) return;
    glm::vec2 w = worldFromInput(m) * (speed * static_cast<float>(Time::deltaTime()));
    Transform& t = object()->transform();
    glm::vec3 to = PhysicsWorld::current().moveCapsule(t.position(), radius, height, {w.x, 0, w.y}, object());
    t.setPosition(to);
}

}  // namespace sr
