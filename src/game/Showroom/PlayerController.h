#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class Volume;
}

// The player body's own trigger responses: the ramp-placement areas ("RampShow") offer the
// place-ramp button, and until the first-ramp step is done the demonstration ramp's marker
// ("DummyRamp") stops the player and starts the ramp tutorial.
class PlayerController : public sr::Behaviour {
public:
    void onTriggerEnter(sr::Volume& other) override;
    void onTriggerLeave(sr::Volume& other) override;
    bool wantsFrame() const override { return false; }

    // Whether the body stands in a ramp-placement area, as the last physics step saw it.
    bool inRampShowArea() const;
};
