#pragma once
#include "engine/core/Behaviour.h"

// The gameplay scene's first panel (StartTutorail): a welcome for a new player, passed straight
// on to the display once it has been seen. The display takes its place on the navigator's
// stack, so the display is at the bottom as in a scene without a welcome.
class Screen_FirstTutorial : public sr::Behaviour {
public:
    void Button_OkClicked();
    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    // Opens the display in the welcome's place.
    void PassOn();
};
