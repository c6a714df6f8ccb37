#pragma once
#include "engine/core/Behaviour.h"

// What a keyboard and a window add to the panels, one per scene: Escape is each panel's own way
// back; the pause key pauses and resumes; F1 opens and closes the controls page; closing the window asks first on the main menu and quits at once in gameplay (progress
// is stored every frame); losing focus during gameplay opens the pause panel.
class DesktopControls : public sr::Behaviour {
public:
    // Escape, as the current panel's back, close or no button would act.
    void Back();
    // The pause key: pauses the showroom from its display, resumes it from the pause panel.
    void PauseKey();
    // F1: opens the controls page, and closes it again.
    void ControlsKey();
    // The finances key: opens the finances panel over the display, the main panel or the pause
    // panel, and closes it again.
    void FinancesKey();
    // True when the close was answered with the exit question instead of quitting.
    bool CloseRequested();
    void FocusLost();

    void onCreated() override;
    void onDestroyed() override;
    void onFrame() override;
};
