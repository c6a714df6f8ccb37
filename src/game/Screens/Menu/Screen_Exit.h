#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The exit question (Exit), asked by the top bar's back button on the main panel.
class Screen_Exit : public sr::Behaviour {
public:
    std::string titleName;

    void Button_YesClicked();
    void Button_NoClicked();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }
};
