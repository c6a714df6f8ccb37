#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace sr {

class FirstPersonInput;

// The walking component of the first-person controller: a capsule that moves from the
// walking input and slides along solid volumes.
class FirstPersonWalker : public Behaviour {
public:
    float speed = 4.0f;     // m/s
    float radius = 0.35f;
    float height = 1.8f;

    // Puts the body on the floor at a position (play scripts' goto, level spawns).
    void placeAt(const glm::vec3& floorPoint);
    // The game time at which the body was last moved abruptly (placed), for the look control.
    double lastPlacedTime() const { return lastPlaced_; }

    void onFrame() override;

private:
    double lastPlaced_ = 0;
};

}  // namespace sr
