#pragma once
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonInput.h"

// Turns the first-person camera from the look input, with limits and smoothing.
class SmoothMouseLook : public sr::Behaviour {
public:
    sr::Ref<sr::FirstPersonInput> InputComponent;
    sr::Ref<sr::SceneObject> playerObj;
    float sensitivity = 4;
    float sensitivityAmt = 4;
    float minimumX = -360, maximumX = 360;
    float minimumY = -85, maximumY = 85;
    float rotationX = 0, rotationY = 0;
    glm::quat xQuaternion{1, 0, 0, 0}, yQuaternion{1, 0, 0, 0};
    float inputY = 0;
    float horizontalDelta = 0;
    float smoothSpeed = 0.35f;
    float playerMovedTime = 0;
    glm::quat originalRotation{1, 0, 0, 0};
    sr::Ref<sr::SceneObject> myTransform;
    bool invertVerticalLook = false;
    float rotationX_New = 0;
    // Called on the frames the view has turned sideways while the drag-hand hint is due
    // ("DragHand_Id" 0); the scene wires it to the gameplay controller, which ends the hint.
    std::function<void()> turnedWhileHandHintDue;

    // The angle modulo 360 with the sign kept (strictly inside -360..360), clamped to min..max.
    static float ClampAngle(float angle, float min, float max);

    void onFirstFrame() override;
    void onFrame() override;
    void onHidden() override;

private:
    bool started_ = false;  // the first frame's steps have run
};
