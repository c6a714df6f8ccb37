#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Keeps a camera turned toward a moving object, easing after it.
class CameraFollow : public sr::Behaviour {
public:
    sr::Ref<sr::SceneObject> player;
    float speed = 5;

    void onFrame() override;
};
