#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

// Turns its object by speed x direction degrees about its own axes every frame; the turn is
// per frame, so it spins faster at higher frame rates.
class ObjectRotator : public sr::Behaviour {
public:
    glm::vec3 direction{0, 1, 0};
    float speed = 10;

    void onFrame() override;
};
