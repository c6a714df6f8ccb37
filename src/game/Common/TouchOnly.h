#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

// Shows a touch control (the on-screen stick) only where touch is used: after a touch, or on a
// machine with a touch screen; a desktop played with keys, mouse or pad does not see it.
class TouchOnly : public sr::Behaviour {
public:
    sr::Ref<sr::SceneObject> control;

    void onShown() override { follow(); }
    void onFrame() override { follow(); }

private:
    void follow();
};
