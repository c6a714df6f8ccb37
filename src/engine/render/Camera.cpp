/*
 * Chooses the camera that supplies the view and turns its pose into matrices, screen positions and
 * a culling test. Constructors and the destructor keep a process-wide list of live cameras, which
 * main() scans anew on each call, so a change of priority or visibility counts at once.
 * worldToScreen() runs a point through the same view() and projection() that callers can fetch.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/PortableMath.h"
#include "engine/core/Transform.h"

namespace sr {

namespace {
std::uint64_t nextShownOrder() {
    static std::uint64_t n = 0;
    return ++n;
}

// Every camera that exists: main() is asked several times a frame, and a scene holds
// thousands of components but only a few cameras.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }
Camera::Camera(int prio, float fovDeg) : fov(fovDeg), priority(prio) { cameras().push_back(this); }
Camera::~Camera() { std::erase(cameras(), this); }

void Camera::onShown() {
    shownOrder_ = nextShownOrder();
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : cameras()) {
        if (!c->isShown()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->shownOrder_ > best->shownOrder_))
            best = c;
    }
    return best;
}

bool Camera::mightSee(glm::vec3 centre, float radius) const {
    const Transform& t = transform();
    const glm::vec3 forward = glm::normalize(t.forward());
    const glm::vec3 d = centre - t.position();
    const float along = glm::dot(d, forward);
    if (along < -radius) return false;
    const float wide = PortableMath::tan(glm::radians(fov) * 0.5f) * 2.4f;
    const float across = glm::length(d - forward * along);
    // A sphere still touches the cone's slanted side when its centre is radius * sqrt(1 + wide^2)
    // further across. At fov 60, wide is about 1.386, so 10 units ahead the limit is 13.86 plus
    // 1.71 radii.
    return across <= along * wide + radius * std::sqrt(1.0f + wide * wide);
}

glm::mat4 Camera::view() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    // Left-handed, like the world: +X right, +Y up, +Z forward.
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

std::optional<glm::vec2> Camera::worldToScreen(glm::vec3 world, glm::vec2 screen) const {
    const glm::vec4 clip = projection(screen.x / screen.y) * view() * glm::vec4(world, 1.0f);
    // w is the distance along the camera's forward; at zero the divide fails, and below it the
    // point would land mirrored.
    if (clip.w <= 0.0f) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
}

}  // namespace sr
