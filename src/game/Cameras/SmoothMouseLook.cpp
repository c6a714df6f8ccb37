/*
 * Accumulates look input into a yaw and a pitch angle and turns the camera to them, relative to a
 * base rotation taken on the first frame. Each frame limits the angles, derives the sideways
 * change, reports a turn while the hint is due, and then either eases or snaps to the result.
 * Hiding the object returns it to the base rotation with both angles at zero.
 */
#include "game/Cameras/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/platform/Input.h"
#include "game/State/StoredKeys.h"

using sr::PortableMath;

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::onFirstFrame() {
    rotationX_New = rotationX;
    if (!InputComponent) {
        // The rig carries the input component on the body above the camera; a scene may also
        // keep the camera apart from the body, with the walker pointing at it.
        sr::FirstPersonInput* in = object()->getInParent<sr::FirstPersonInput>();
        if (!in)
            for (auto* w : sr::Scene::current().findComponents<sr::FirstPersonWalker>(true))
                if (w->view == object()) in = w->object()->get<sr::FirstPersonInput>();
        // Last resort: an input component found anywhere in the scene.
        if (!in) in = sr::Scene::current().findComponent<sr::FirstPersonInput>(true);
        InputComponent = in;
    }
    if (!playerObj && InputComponent) playerObj = InputComponent->object();

    myTransform = object();
    const sr::SceneObject* from = object()->parent() ? object()->parent() : object();
    glm::vec3 e = from->transform().eulerAngles();
    // Roll is dropped, so the base holds only pitch and yaw.
    originalRotation = sr::Transform::fromEuler({e.x, e.y, 0});
    sensitivityAmt = sensitivity;
    started_ = true;
}

void SmoothMouseLook::onFrame() {
    const float scale = static_cast<float>(sr::Time::timeScale());
    // Besides freeing the cursor during a pause, this return keeps the division by scale below
    // from meeting zero.
    if (scale == 0 || sr::Time::smoothDeltaTime() == 0) {
        sr::Input::setCursorLocked(false);
        sr::Input::setCursorVisible(true);
        return;
    }
    const float previousX = rotationX;
    glm::vec2 look = InputComponent ? InputComponent->look() : glm::vec2(0);
    rotationX += look.x * sensitivityAmt * scale;
    rotationY += (invertVerticalLook ? -look.y : look.y) * sensitivityAmt * scale;

    // With the default limits a yaw of 370 wraps to 10, while a pitch of 100 stops at 85.
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    inputY = rotationY;

    xQuaternion = PortableMath::angleAxis(glm::radians(rotationX), glm::vec3(0, 1, 0));
    yQuaternion = PortableMath::angleAxis(glm::radians(rotationY), glm::vec3(-1, 0, 0));

    // Undoes the wrap: from 350 to 5 the difference is -345, which becomes 15; from 10 to 5 it is
    // -5, then 355, and the last step gives -5.
    float d = rotationX - previousX;
    while (d < 0) d += 360;
    while (d > 360) d -= 360;
    d = std::clamp(d, 0.0f, 360.0f);
    horizontalDelta = d > 180 ? d - 360 : d;

    if (rotationX != rotationX_New && turnedWhileHandHintDue && game::stored::DragHand_Id.read() == 0)
        turnedWhileHandHintDue();

    if (playerObj)
        if (auto* walker = playerObj->get<sr::FirstPersonWalker>())
            playerMovedTime = std::max(playerMovedTime, static_cast<float>(walker->lastPlacedTime()));

    sr::Transform& t = object()->transform();
    const glm::quat wanted = originalRotation * xQuaternion * yQuaternion;
    // Within 0.1 s of the walker being placed the view snaps, so it does not swing slowly round to
    // the new direction.
    if (sr::Time::time() > static_cast<double>(playerMovedTime) + 0.1) {
        // At scale 1 and a 1/60 s frame this is smoothSpeed itself, 0.35 by default.
        float f = smoothSpeed * static_cast<float>(sr::Time::smoothDeltaTime()) * 60.0f / scale;
        t.setRotation(PortableMath::slerp(t.rotation(), wanted, std::clamp(f, 0.0f, 1.0f)));
    } else {
        t.setRotation(wanted);
    }
    glm::vec3 e = t.eulerAngles();
    // Removes roll that the blend may have brought in.
    t.setEulerAngles({e.x, e.y, 0});
}

void SmoothMouseLook::onHidden() {
    // Before the first frame originalRotation is still the identity, and restoring it would lose
    // the rotation set in the scene.
    if (!started_) return;
    object()->transform().setRotation(originalRotation);
    rotationX = 0;
    rotationY = 0;
}
