#pragma once
#include "engine/core/Behaviour.h"

// Removes its own object timeToDestroy seconds of game time after its first frame.
class ObjectDestroyer : public sr::Behaviour {
public:
    float timeToDestroy = 2;

    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine DestryObject();
};
