#pragma once
#include "engine/core/Behaviour.h"

// The gameplay scene's first panel (StartTutorail): a welcome for a new player, passed straight
// on to the display once it has been seen.
class Screen_FirstTutorial : public sr::Behaviour {
public:
    void Button_OkClicked();
    void onShown() override;
    bool wantsFrame() const override { return false; }
};
