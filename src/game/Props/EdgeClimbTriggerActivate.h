#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class Volume;
}

// Any body entering this object's trigger enables another trigger.
class EdgeClimbTriggerActivate : public sr::Behaviour {
public:
    sr::Ref<sr::Volume> triggerToActivate;

    void onTriggerEnter(sr::Volume& other) override;
    bool wantsFrame() const override { return false; }
};
