#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The pause panel (Pause) over the gameplay display: resume, restart, go home or read the
// controls. Opening it
// does not stop time; the display's pause button sets GameManager::isPaused.
class Screen_Pause : public sr::Behaviour {
public:
    std::string titleName;

    void Button_ResumeClicked();
    void Button_RestartClicked();
    void Button_HomeClicked();
    void Button_ControlsClicked();  // the controls page, over the pause panel
    void Button_FinancesClicked();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }
};
