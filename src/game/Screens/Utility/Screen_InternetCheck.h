#pragma once
#include "engine/core/Behaviour.h"

// The connection panel (InternetCheck): holds the game while the machine has no network,
// until a retry finds one. Pauses the showroom while open; time runs on.
class Screen_InternetCheck : public sr::Behaviour {
public:
    void Button_RetryClicked();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }
};
