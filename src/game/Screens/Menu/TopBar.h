#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace sr {
class TextLabel;
}

// The menus' top bar with the coin count.
class TopBar : public sr::Behaviour {
public:
    static sr::Ref<TopBar> Instance;
    sr::Ref<sr::TextLabel> text_totalCash;

    // Counts the coin label from previousValue to the stored balance; runs on every change of
    // the balance.
    void UpdateUI(int previousValue);

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Subscription coinsChanged_;
};
