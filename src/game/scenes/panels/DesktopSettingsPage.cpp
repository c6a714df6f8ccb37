/*
 * Fills the desktop page of the settings with two columns of widgets and hands the ones that
 * change to a Screen_DesktopSettings component on the same page. The left column steps down by
 * kRow through window, look and graphics choices; the right one has a row per bindable action with
 * its key and pad button. Value labels start empty, since their text is the component's to supply,
 * and input reaches its handlers through call(), which does nothing once the component is gone.
 */
#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/Screens/Settings/Screen_DesktopSettings.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {
namespace {

using namespace uikit;

// The step between left rows: widgets are 70 high, which leaves 8 between them.
constexpr float kRow = 78;
// Indexed by the KeyAction value, so the captions must stand in the enum's order. The assert below
// catches a missing or extra caption, but not two that are swapped.
const char* const kActionCaptions[] = {"WALK FORWARD", "WALK BACK",  "WALK LEFT",  "WALK RIGHT", "USE",
                                       "PAUSE",        "SCREENSHOT", "TURN LEFT", "TURN RIGHT", "FINANCES"};
static_assert(std::size(kActionCaptions) == sr::KeyBindings::kActions);

sr::TextLabel* caption(sr::SceneObject* page, const std::string& name, float x, float y, const std::string& text) {
    return label(name, page, at({0, 0}, {x, y}, {300, 70}), text, 32, kText, sr::TextAlign::Left, true);
}
sr::TextLabel* value(sr::SceneObject* page, const std::string& name, float x, float y) {
    return label(name, page, at({0, 0}, {x, y}, {200, 70}), "", 32, kGold);
}
sr::Slider* slider(sr::SceneObject* page, const std::string& name, float x, float y, float lo, float hi) {
    auto* s = sr::SceneObject::create(name, page)->add<sr::Slider>(lo, hi, 1.0f);
    s->layout = at({0, 0}, {x, y}, {300, 70});
    return s;
}

// A caption, the current choice and the button that changes it.
sr::TextLabel* choiceRow(sr::SceneObject* page, const std::string& kind, float x, float y, const std::string& text,
                         std::function<void()> change) {
    // The caption takes x to x + 300, the value x + 300 to x + 500, and the button starts at x +
    // 530. The value label is returned so that the caller can store it in the component.
    caption(page, kind + "Caption", x, y, text);
    button("Button_" + kind + "Clicked", page, at({0, 0}, {x + 530, y}, {120, 70}), "CHANGE", kAccent, "", 26)
        ->addListener(std::move(change));
    return value(page, "text_" + kind, x + 300, y);
}

}  // namespace

void buildDesktopSettingsPage(sr::SceneObject* page) {
    auto* screen = page->add<Screen_DesktopSettings>();

    // Left: the window and the look.
    const float x = 40;
    float y = 20;
    screen->text_WindowMode =
        choiceRow(page, "WindowMode", x, y, "WINDOW", call(screen, &Screen_DesktopSettings::Button_WindowModeClicked));
    y += kRow;
    caption(page, "ResolutionCaption", x, y, "RESOLUTION");
    // Both arrows share one handler; call() stores the step, -1 here and 1 for the next button,
    // and passes it on each click.
    button("Button_ResolutionClicked_Previous", page, at({0, 0}, {x + 300, y}, {60, 70}), "<", kAccent, "", 36)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResolutionClicked, -1));
    screen->text_Resolution = value(page, "text_Resolution", x + 360, y);
    button("Button_ResolutionClicked_Next", page, at({0, 0}, {x + 590, y}, {60, 70}), ">", kAccent, "", 36)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResolutionClicked, 1));
    y += kRow;
    screen->text_VSync = choiceRow(page, "VSync", x, y, "VERTICAL SYNC", call(screen, &Screen_DesktopSettings::Button_VSyncClicked));
    y += kRow;
    caption(page, "UiScaleCaption", x, y, "UI SCALE");
    screen->uiScaleSlider = slider(page, "uiScaleSlider", x + 290, y, sr::Display::kMinUiScale, sr::Display::kMaxUiScale);
    // Slider listeners receive the new value, but call() yields a function without parameters, so
    // the lambda drops it and the handler has to get the value elsewhere. The scale has two
    // stages: SetValueOfUiScale is hooked to changes, ApplyUiScale to the release.
    screen->uiScaleSlider->addListener([cb = call(screen, &Screen_DesktopSettings::SetValueOfUiScale)](float) { cb(); });
    screen->uiScaleSlider->addReleaseListener([cb = call(screen, &Screen_DesktopSettings::ApplyUiScale)](float) { cb(); });
    screen->text_UiScale = value(page, "text_UiScale", x + 580, y);
    y += kRow;
    caption(page, "SensitivityCaption", x, y, "MOUSE LOOK");
    screen->sensitivitySlider = slider(page, "sensitivitySlider", x + 290, y, 0.25f, 3.0f);
    screen->sensitivitySlider->addListener([cb = call(screen, &Screen_DesktopSettings::SetValueOfSensitivity)](float) { cb(); });
    screen->text_Sensitivity = value(page, "text_Sensitivity", x + 580, y);
    y += kRow;
    screen->text_InvertLook =
        choiceRow(page, "InvertLook", x, y, "INVERT LOOK", call(screen, &Screen_DesktopSettings::Button_InvertLookClicked));
    y += kRow;
    screen->text_Graphics = choiceRow(page, "Graphics", x, y, "GRAPHICS", call(screen, &Screen_DesktopSettings::Button_GraphicsClicked));

    // Right: the keys and the pad buttons, each with its button that asks for a new one (walking
    // is the pad's left stick).
    const float kx = 860;
    // The cast needs KeyAction values that run from 0 to kActions - 1 without gaps. Rows are 50
    // apart and 44 high: action 3 sits at y 160.
    for (std::size_t i = 0; i < sr::KeyBindings::kActions; ++i) {
        const auto action = static_cast<sr::KeyAction>(i);
        const std::string name = sr::KeyBindings::actionName(action);
        const float ky = 10 + static_cast<float>(i) * 50.0f;
        label("Caption" + name, page, at({0, 0}, {kx, ky}, {300, 44}), kActionCaptions[i], 26, kText, sr::TextAlign::Left, true);
        // The empty caption keeps button() from making its own "Text" child; the label added below
        // shows the binding instead.
        sr::Button* b = button("Button_BindKeyClicked" + name, page, at({0, 0}, {kx + 290, ky}, {170, 44}), "", kButton);
        b->addListener(call(screen, &Screen_DesktopSettings::Button_BindKeyClicked, action));
        screen->text_Bindings.emplace_back(label("text_Bindings" + std::to_string(i), b->object(), sr::RectLayout::stretch(), "",
                                                 26, kGold, sr::TextAlign::Center, true));
        sr::TextLabel* pad = nullptr;
        // An action whose default pad button is an empty string gets a plain label in place of a
        // button, so this page offers no way to bind a pad button to it.
        if (sr::KeyBindings::defaultPadButton(action)[0] != '\0') {
            sr::Button* p = button("Button_BindPadClicked" + name, page, at({0, 0}, {kx + 475, ky}, {140, 44}), "", kButton);
            p->addListener(call(screen, &Screen_DesktopSettings::Button_BindPadClicked, action));
            pad = label("text_PadBindings" + std::to_string(i), p->object(), sr::RectLayout::stretch(), "", 26, kGold,
                        sr::TextAlign::Center, true);
        } else {
            pad = label("text_PadBindings" + std::to_string(i), page, at({0, 0}, {kx + 475, ky}, {140, 44}), "", 26, kText,
                        sr::TextAlign::Center);
        }
        // Pushed on both branches, so that entry i of text_PadBindings and of text_Bindings belong
        // to the same action.
        screen->text_PadBindings.emplace_back(pad);
    }
    // The first free y under the action rows: with ten actions, 10 + 10 * 50 = 510. It follows the
    // number of actions, so the two buttons move down when one is added.
    const float bottom = 10 + static_cast<float>(sr::KeyBindings::kActions) * 50.0f;
    button("Button_ResetKeysClicked", page, at({0, 0}, {kx, bottom}, {280, 50}), "DEFAULT KEYS", kAccent, "", 26)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResetKeysClicked));
    button("Button_ControlsClicked", page, at({0, 0}, {kx + 300, bottom}, {240, 50}), "CONTROLS", kAccent, "", 26)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ControlsClicked));
    // y still holds the graphics row, 20 + 6 * 78 = 488, so the prompt lands at 566. A row added
    // on the left must advance y as the others do, or the prompt will overlap it.
    screen->text_KeyPrompt = label("text_KeyPrompt", page, at({0, 0}, {x, y + kRow}, {800, 56}), "", 26, kGold,
                                   sr::TextAlign::Left);
}

}  // namespace game::panels
