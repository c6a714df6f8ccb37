#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace sr {

// A view into the world from the object's transform, looking along its forward (+Z).
// Enabled and active in the scene means it can render; the main camera is the shown camera with the
// highest priority, the most recently shown one among equals, so a camera that comes on with a
// higher priority takes the view while it is on and gives it back when it goes off.
class Camera : public Component {
public:
    Camera();
    explicit Camera(int prio, float fovDeg = 60.0f);
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    float fov = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    int priority = 0;
    glm::vec4 clearColor{0.55f, 0.7f, 0.85f, 1};

    static Camera* main();

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // Where a world point lands in a screen of `screen` pixels (origin top left, y down);
    // nothing when it is behind the camera.
    std::optional<glm::vec2> worldToScreen(glm::vec3 world, glm::vec2 screen) const;
    // Whether a sphere may be in the view at any window shape up to 2.4:1 (a cone round the
    // widest view): false only for what is certainly out of it.
    bool mightSee(glm::vec3 centre, float radius) const;

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    std::uint64_t shownOrder_ = 0;
};

}  // namespace sr
