#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

// A coin image that, once shown, flies into the heads-up display's coin label in 0.6 s of real
// time, gives a medium haptic tap on arrival and removes itself.
class CoinAnimation : public sr::Behaviour {
public:
    sr::Ref<sr::SceneObject> target;  // the coin label's object, set when shown
    sr::Ease easeType = sr::Ease::InOutQuad;

    static constexpr double kFlightSeconds = 0.6;

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Tween flight_;
};
