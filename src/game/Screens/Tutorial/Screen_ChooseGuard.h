#pragma once
#include "engine/core/Behaviour.h"

// The guard-hiring panel (ChooseGuard): three guards and their demands. Hiring is not part of
// the game yet, so the hire buttons do nothing; Back closes the panel.
class Screen_ChooseGuard : public sr::Behaviour {
public:
    int demand_Guard1 = 0;
    int demand_Guard2 = 0;
    int demand_Guard3 = 0;

    void Button_GuardHireCliked(int guardNumber);
    void Button_BackClicked();
    bool wantsFrame() const override { return false; }
};
