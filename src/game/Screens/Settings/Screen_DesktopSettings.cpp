/*
 * Lets the player change window, graphics, look and binding settings, applying each change at once
 * and storing it through DesktopPreferences. After a change UpdateUI rereads the engine's state,
 * so the labels show what is in effect and not what was asked for. Rebinding takes several frames:
 * a bind button notes the action and starts a capture, onFrame polls for the result, and
 * KeyCaptured checks, binds and stores it. KeyAction::Count in waitingFor_ means that no action is
 * waiting.
 */
#include "game/Common/ShowHide.h"
#include "game/Screens/Settings/Screen_DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/State/DesktopPreferences.h"

namespace {

using game::setText;

// "walk forward" for "WalkForward".
std::string spoken(sr::KeyAction action) {
    std::string out;
    for (char c : std::string(sr::KeyBindings::actionName(action))) {
        // Each capital starts a new word, except at the very start of the name. Only A to Z are
        // handled, and a run of capitals would be split into single letters.
        if (c >= 'A' && c <= 'Z') {
            if (!out.empty()) out += ' ';
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
    }
    return out;
}

// Rounds instead of cutting off, so that a float product just below a whole number does not show
// one percent too little; 0.85 gives "85 %".
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

}  // namespace

void Screen_DesktopSettings::onShown() {
    waitingFor_ = sr::KeyAction::Count;
    setText(text_KeyPrompt, "");
    UpdateUI();
}

void Screen_DesktopSettings::onHidden() {
    // A prompt left open would swallow the next key pressed in the game.
    if (waitingForKey()) sr::KeyBindings::cancelCapture();
    waitingFor_ = sr::KeyAction::Count;
}

void Screen_DesktopSettings::onFrame() {
    if (!waitingForKey()) return;
    // Nothing has been captured on most frames of a wait, so the prompt simply stays until a press
    // arrives.
    if (auto key = sr::KeyBindings::takeCaptured()) KeyCaptured(*key);
}

void Screen_DesktopSettings::UpdateUI() {
    const sr::WindowSettings& w = sr::Display::window();
    setText(text_WindowMode, w.fullscreen ? "Fullscreen" : "Windowed");
    setText(text_Resolution, std::to_string(w.width) + " x " + std::to_string(w.height));
    setText(text_VSync, w.vsync ? "On" : "Off");
    // Set without notifying, because the slider handlers call UpdateUI themselves and a
    // notification from here could lead back into them.
    if (sr::Slider* s = uiScaleSlider.get()) s->setValueWithoutNotify(sr::Display::uiScale());
    setText(text_UiScale, percent(sr::Display::uiScale()));
    if (sr::Slider* s = sensitivitySlider.get()) s->setValueWithoutNotify(sr::Input::lookSensitivity());
    setText(text_Sensitivity, percent(sr::Input::lookSensitivity()));
    setText(text_InvertLook, sr::Input::lookInverted() ? "On" : "Off");
    static const char* const kLevels[] = {"Auto", "Low", "Medium", "High"};
    // The clamp keeps an unexpected quality value from indexing outside the four names.
    setText(text_Graphics, kLevels[std::clamp(sr::Display::graphicsQuality(), 0, 3)]);
    // A label's position in the list is the number of its action, so the labels must be in
    // KeyAction order. Either list may be shorter than the other.
    for (std::size_t i = 0; i < text_Bindings.size() && i < sr::KeyBindings::kActions; ++i)
        setText(text_Bindings[i], sr::KeyBindings::key(static_cast<sr::KeyAction>(i)));
    for (std::size_t i = 0; i < text_PadBindings.size() && i < sr::KeyBindings::kActions; ++i) {
        const std::string& b = sr::KeyBindings::padButton(static_cast<sr::KeyAction>(i));
        setText(text_PadBindings[i], b.empty() ? "Left stick" : b);
    }
}

// The shared last step of the window buttons, each of which changes one field in a copy of the
// current settings and so keeps the others.
void Screen_DesktopSettings::applyWindow(const sr::WindowSettings& w) {
    sr::Display::apply(w);
    DesktopPreferences::window(w);
    UpdateUI();
    game::clickFeedback();
}

void Screen_DesktopSettings::Button_WindowModeClicked() {
    sr::WindowSettings w = sr::Display::window();
    w.fullscreen = !w.fullscreen;
    applyWindow(w);
}

void Screen_DesktopSettings::Button_ResolutionClicked(int step) {
    const auto& modes = sr::Display::modes();
    if (modes.empty()) {
        game::clickFeedback();  // no display to ask (headless): the size stays
        return;
    }
    sr::WindowSettings w = sr::Display::window();
    // The current size's place in the list, or before the first when it is not a mode.
    int at = -1;
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i].width == w.width && modes[i].height == w.height) at = static_cast<int>(i);
    const int n = static_cast<int>(modes.size());
    // The second addition of n handles negative steps, since % keeps the sign in C++: with 5
    // modes, at 0 and step -1, it gives -1, then 4, the last mode. A size that is not in the list
    // goes to the first mode whatever the step.
    const int next = at < 0 ? 0 : ((at + step) % n + n) % n;
    w.width = modes[static_cast<std::size_t>(next)].width;
    w.height = modes[static_cast<std::size_t>(next)].height;
    applyWindow(w);
}

void Screen_DesktopSettings::Button_GraphicsClicked() {
    // Counts up and wraps from kHighQuality to 1. Auto, which is 0, moves on to 1 and is not
    // reached again with this button.
    const int next = sr::Display::graphicsQuality() % sr::Display::kHighQuality + 1;
    DesktopPreferences::graphicsQuality(next);
    sr::Display::setGraphicsQuality(next);
    UpdateUI();
    game::clickFeedback();
}

void Screen_DesktopSettings::Button_VSyncClicked() {
    sr::WindowSettings w = sr::Display::window();
    w.vsync = !w.vsync;
    applyWindow(w);
}

namespace {
// Whole steps of 5 %: a drag gives any value in between.
float uiScaleStep(float v) { return std::round(v * 20.0f) / 20.0f; }
}  // namespace

void Screen_DesktopSettings::SetValueOfUiScale() {
    // While the drag lasts only the figure follows: the layout under the mouse stays put, so
    // the slider does not run away from it.
    if (sr::Slider* s = uiScaleSlider.get()) setText(text_UiScale, percent(uiScaleStep(s->value())));
}

// Makes the dragged value take effect. The layout changes only now, and UpdateUI then moves the
// handle onto the rounded step: 1.07 becomes 21.4, then 21, then 1.05.
void Screen_DesktopSettings::ApplyUiScale() {
    sr::Slider* s = uiScaleSlider.get();
    if (!s) return;
    sr::Display::setUiScale(uiScaleStep(s->value()));
    DesktopPreferences::uiScale(sr::Display::uiScale());
    UpdateUI();
}

void Screen_DesktopSettings::SetValueOfSensitivity() {
    sr::Slider* s = sensitivitySlider.get();
    if (!s) return;
    sr::Input::setLookSensitivity(std::round(s->value() * 20.0f) / 20.0f);
    // Stores the value read back from the input system, so the preference matches what is in use.
    DesktopPreferences::lookSensitivity(sr::Input::lookSensitivity());
    UpdateUI();
}

void Screen_DesktopSettings::Button_InvertLookClicked() {
    sr::Input::setLookInverted(!sr::Input::lookInverted());
    DesktopPreferences::lookInvert(sr::Input::lookInverted());
    UpdateUI();
    game::clickFeedback();
}

void Screen_DesktopSettings::Button_BindKeyClicked(sr::KeyAction action) {
    if (action >= sr::KeyAction::Count) return;
    waitingFor_ = action;
    sr::KeyBindings::beginCapture();
    setText(text_KeyPrompt, "Press a key for " + spoken(action) + " (Esc cancels)");
    game::clickFeedback();
}

void Screen_DesktopSettings::Button_BindPadClicked(sr::KeyAction action) {
    // An action without a pad button can't be given one here; UpdateUI shows such actions as "Left
    // stick".
    if (action >= sr::KeyAction::Count || sr::KeyBindings::padButton(action).empty()) return;
    waitingFor_ = action;
    waitingForPad_ = true;
    sr::KeyBindings::beginCapture(true);
    setText(text_KeyPrompt, "Press a pad button for " + spoken(action) + " (B cancels)");
    game::clickFeedback();
}

void Screen_DesktopSettings::KeyCaptured(const std::string& key) {
    // The action and the device are copied first, because the wait is cleared before any of the
    // early returns below. A refused key therefore ends the wait too, and the player has to click
    // the bind button again.
    const sr::KeyAction action = waitingFor_;
    const bool pad = waitingForPad_;
    waitingFor_ = sr::KeyAction::Count;
    waitingForPad_ = false;
    sr::KeyBindings::cancelCapture();
    if (action >= sr::KeyAction::Count) return;
    if (key == "Escape") {
        setText(text_KeyPrompt, "");
        return;
    }
    // Whether a pad button is allowed depends on the action as well, while a key is judged on its
    // own.
    if (pad ? !sr::KeyBindings::isPadBindable(action, key) : !sr::KeyBindings::isBindable(key)) {
        setText(text_KeyPrompt, key + " cannot be bound");
        return;
    }
    // Read before binding, which replaces it. The message needs the old name: when E moves here
    // from another action and this one had W, it says that the other now has W.
    const std::string old = pad ? sr::KeyBindings::padButton(action) : sr::KeyBindings::key(action);
    const auto other = pad ? sr::KeyBindings::bindPadButton(action, key) : sr::KeyBindings::bind(action, key);
    DesktopPreferences::storeKeys();
    setText(text_KeyPrompt, other ? key + " was on " + spoken(*other) + ", which now has " + old : "");
    UpdateUI();
}

void Screen_DesktopSettings::Button_ControlsClicked() {
    game::openScreen(OrvScreenName::Controls);
    game::clickFeedback();
}

void Screen_DesktopSettings::Button_ResetKeysClicked() {
    sr::KeyBindings::resetToDefaults();
    // Stored right after the reset, so the defaults also replace the saved bindings.
    DesktopPreferences::storeKeys();
    setText(text_KeyPrompt, "");
    UpdateUI();
    game::clickFeedback();
}
