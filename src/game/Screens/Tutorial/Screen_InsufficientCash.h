#pragma once
#include "engine/core/Behaviour.h"

// Tells the player that a ramp or a vehicle costs more than the balance (InsufficientCash),
// and offers the free-coins panel.
class Screen_InsufficientCash : public sr::Behaviour {
public:
    void Button_StoreClicked();
    void Button_BackClicked();
    bool wantsFrame() const override { return false; }
};
