/*
 * Adds touch movement to a yaw angle in degrees and writes it, negated, to the target while
 * dragging is allowed.
 */
#include "game/Cameras/MoveCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

using sr::PortableMath;

void MoveCamera::onFirstFrame() {
    x = object()->transform().eulerAngles().y;
    startRoutine(StartAngle());
}

// Drags made in the first 0.3 s of game time are overwritten by newXValue unless isGarage is set.
sr::Routine MoveCamera::StartAngle() {
    co_await sr::waitGameTime(0.3);
    if (!isGarage) x = newXValue;
}

void MoveCamera::onFrame() {
    if (!canDrag || !target || !object()->get<sr::Camera>()) return;
    const int touches = sr::Input::touchCount();
    if (touches == 1) {
        const sr::Touch& t = sr::Input::touch(0);
        // A move of 10 at xSpeed 175 adds 35 degrees.
        if (t.phase == sr::Touch::Phase::Moved) x += t.deltaPosition.x * xSpeed * 0.02f;
    } else if (touches == 2) {
        x += sr::Input::getAxis("Mouse X") * xSpeed * 0.005f;
    }
    target->transform().setRotation(PortableMath::angleAxis(glm::radians(-x), glm::vec3(0, 1, 0)));
}
