#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class TextLabel;
}

// The gameplay heads-up display.
class Screen_GameplayHUD : public sr::Behaviour {
public:
    static sr::Ref<Screen_GameplayHUD> Instance;
    sr::Ref<sr::TextLabel> text_totalCash;

    // Counts the coin label from previousValue to the stored balance, with the coin sound.
    void UpdateUI(int previousValue);

    void onShown() override;
    bool wantsFrame() const override { return false; }
};
