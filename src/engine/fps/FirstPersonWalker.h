#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {

class FirstPersonInput;

// The walking component of the first-person controller: a capsule that moves from the
// walking input and slides along solid volumes. It walks on the level it was placed at: the
// showroom floors are flat, so there is no falling or stepping.
class FirstPersonWalker : public Behaviour {
public:
    float speed = 4.0f;     // m/s
    float radius = 0.35f;
    float height = 1.8f;
    // The object whose yaw says where "forward" is (the camera the look control turns);
    // null: the body's own yaw.
    Ref<SceneObject> view;
    // The input component; null: the one on this object, found on first use.
    Ref<FirstPersonInput> input;

    // Puts the body on the floor at a position (play scripts' goto, level spawns).
    void placeAt(const glm::vec3& floorPoint);
    // The game time at which the body was last moved abruptly (placed), for the look control.
    double lastPlacedTime() const { return lastPlaced_; }

    // The walking direction on the floor (x, z) for a walking input, and back: a play script
    // walks toward a world point and needs the input that heads there.
    glm::vec2 worldFromInput(const glm::vec2& input) const;
    glm::vec2 inputFromWorld(const glm::vec2& worldXZ) const;

    void onFrame() override;

private:
    float yawRadians() const;
    double lastPlaced_ = -1;
};

}  // namespace sr
