#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/platform/Display.h"
#include "engine/platform/KeyBindings.h"

namespace sr {
class Slider;
class TextLabel;
}  // namespace sr

// The settings panel's second page, for the desktop: window mode, resolution, vertical sync, UI
// scale, mouse look and key bindings. Every change applies at once and is stored.
class Screen_DesktopSettings : public sr::Behaviour {
public:
    sr::Ref<sr::TextLabel> text_WindowMode;
    sr::Ref<sr::TextLabel> text_Resolution;
    sr::Ref<sr::TextLabel> text_VSync;
    sr::Ref<sr::Slider> uiScaleSlider;
    sr::Ref<sr::TextLabel> text_UiScale;
    sr::Ref<sr::Slider> sensitivitySlider;
    sr::Ref<sr::TextLabel> text_Sensitivity;
    sr::Ref<sr::TextLabel> text_InvertLook;
    sr::Ref<sr::TextLabel> text_Graphics;
    std::vector<sr::Ref<sr::TextLabel>> text_Bindings;     // one per action, in action order
    std::vector<sr::Ref<sr::TextLabel>> text_PadBindings;  // the same for the pad ("Left stick" for walking)
    sr::Ref<sr::TextLabel> text_KeyPrompt;               // the capture prompt and warnings

    void Button_WindowModeClicked();
    void Button_ResolutionClicked(int step);  // +1 next mode, -1 previous
    void Button_VSyncClicked();
    void SetValueOfUiScale();
    // The drag ends: the scale applies and is stored.
    void ApplyUiScale();
    void SetValueOfSensitivity();
    void Button_InvertLookClicked();
    void Button_GraphicsClicked();  // low, medium, high, low…
    void Button_BindKeyClicked(sr::KeyAction action);
    void Button_BindPadClicked(sr::KeyAction action);
    void Button_ResetKeysClicked();
    void Button_ControlsClicked();  // the controls page

    // Binds the captured key, or pad button, to the action being asked for (the front end hands
    // it over; "Escape", or B on the pad, cancels).
    void KeyCaptured(const std::string& key);
    bool waitingForKey() const { return waitingFor_ != sr::KeyAction::Count; }

    void onShown() override;
    void onHidden() override;
    void onFrame() override;

private:
    void UpdateUI();
    void applyWindow(const sr::WindowSettings& w);
    sr::KeyAction waitingFor_ = sr::KeyAction::Count;
    bool waitingForPad_ = false;
};
