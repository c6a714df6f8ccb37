/*
 * Keeps a pitch angle that recoil raises; each frame clamps it and writes it, negated, to the
 * local rotation, leaving yaw alone.
 */
#include "game/Cameras/camerarotate.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

void camerarotate::dorecoil(float recoil) {
    // Not clamped here; the next onFrame brings it back into range.
    rotationY += static_cast<float>(sr::Time::deltaTime()) * recoil * 20.0f;
}

void camerarotate::onFrame() {
    if (sr::Input::getKey(sr::Key::Escape)) stop = !stop;
    sr::Input::setCursorLocked(false);
    if (stop) sr::Input::setCursorVisible(true);
    rotationY = std::clamp(rotationY, minimumY, maximumY);
    sr::Transform& t = object()->transform();
    t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0});
}
