#pragma once
#include "engine/core/Behaviour.h"

// Holds a camera's local pitch within limits and frees the cursor; Escape toggles whether the
// cursor shows.
class camerarotate : public sr::Behaviour {
public:
    float minimumY = -70;
    float maximumY = 70;

    // Kicks the view up by the frame time times recoil times 20.
    void dorecoil(float recoil);

    void onFrame() override;

    float pitch() const { return rotationY; }
    bool stopped() const { return stop; }

private:
    float rotationY = 0;
    bool stop = false;
};
