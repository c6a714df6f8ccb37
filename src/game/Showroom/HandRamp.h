#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace sr {
class Material;
}

// The ghost ramp's overlap test, on the object that carries the ghost's trigger volume: while
// the ghost overlaps a placed ramp ("Ramp") or an obstacle ("RampHurdle"), or reaches past the
// placement areas' floor (carried out into the street, or its turntable through a wall), it is red and the confirm button is
// hidden; once clear and back over the floor it is white and the button is back.
class HandRamp : public sr::Behaviour {
public:
    std::shared_ptr<sr::Material> ramp_Material;

    bool blocked() const { return blocked_; }

    void onTriggerEnter(sr::Volume& other) override;
    void onTriggerStay(sr::Volume& other) override;
    void onTriggerLeave(sr::Volume& other) override;
    void onHidden() override;
    void onFrame() override;  // runs while the ghost is carried

private:
    void Paint(bool blockedNow);
    void Show(bool blockedNow);
    bool blocked_ = false;
    bool offFloor_ = false;
};
