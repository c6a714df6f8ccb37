#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Lets the player turn a displayed object (a vehicle on a stand) by dragging; the camera
// itself stays where it is.
class MoveCamera : public sr::Behaviour {
public:
    sr::Ref<sr::SceneObject> target;
    float xSpeed = 175;
    bool canDrag = false;
    bool isGarage = false;
    float newXValue = -15;

    // The turn angle in degrees.
    float angle() const { return x; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    sr::Routine StartAngle();
    float x = 0;
};
