#pragma once
#include "engine/core/Behaviour.h"

// Asks the player to rate the game: opens the rating panel with the application identifier.
class OrvRateManager : public sr::Behaviour {
public:
    static sr::Ref<OrvRateManager> Instance;
    void RateGame();

    void onCreated() override;
    bool wantsFrame() const override { return false; }
};
