#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class SceneObject;
}

// Asks the player to rate the game: opens the rating panel with the application identifier.
class OrvRateManager : public sr::Behaviour {
public:
    static sr::Ref<OrvRateManager> Instance;
    void RateGame();

    // Hands the open rating panel the identifier its store link is built from; the scene wires
    // it to the panel's own Show.
    std::function<void(sr::SceneObject& panel, const std::string& appIdentifier)> showPanel;

    void onCreated() override;
    bool wantsFrame() const override { return false; }
};
