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

constexpr float kRow = 78;
const char* const kActionCaptions[] = {"WALK FORWARD", "WALK BACK", "WALK LEFT", "WALK RIGHT", "USE", "PAUSE", "SCREENSHOT"};

sr::TextLabel* caption(sr::SceneObject* page, const std::string& name, float x, float y, const std::string& text) {
    return label(name, page, at({0, 0}, {x, y}, {300, 70}), text, 32, kWhite, sr::TextAlign::Left, true);
}
sr::TextLabel* value(sr::SceneObject* page, const std::string& name, float x, float y) {
    return label(name, page, at({0, 0}, {x, y}, {200, 70}), "", 32, kGold);
}
sr::Slider* slider(sr::SceneObject* page, const std::string& name, float x, float y, float lo, float hi) {
    auto* s = sr::SceneObject::create(name, page)->add<sr::Slider>(lo, hi, 1.0f);
    s->layout = at({0, 0}, {x, y}, {300, 70});
    return s;
}

}  // namespace

void buildDesktopSettingsPage(sr::SceneObject* page) {
    auto* screen = page->add<Screen_DesktopSettings>();

    // Left: the window and the look.
    const float x = 40;
    float y = 20;
    caption(page, "WindowModeCaption", x, y, "WINDOW");
    screen->text_WindowMode = value(page, "text_WindowMode", x + 300, y);
    button("Button_WindowModeClicked", page, at({0, 0}, {x + 530, y}, {120, 70}), "CHANGE", kAccent, "", 26)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_WindowModeClicked));
    y += kRow;
    caption(page, "ResolutionCaption", x, y, "RESOLUTION");
    button("Button_ResolutionClicked_Previous", page, at({0, 0}, {x + 300, y}, {60, 70}), "<", kAccent, "", 36)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResolutionClicked, -1));
    screen->text_Resolution = value(page, "text_Resolution", x + 360, y);
    button("Button_ResolutionClicked_Next", page, at({0, 0}, {x + 590, y}, {60, 70}), ">", kAccent, "", 36)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResolutionClicked, 1));
    y += kRow;
    caption(page, "VSyncCaption", x, y, "VERTICAL SYNC");
    screen->text_VSync = value(page, "text_VSync", x + 300, y);
    button("Button_VSyncClicked", page, at({0, 0}, {x + 530, y}, {120, 70}), "CHANGE", kAccent, "", 26)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_VSyncClicked));
    y += kRow;
    caption(page, "UiScaleCaption", x, y, "UI SCALE");
    screen->uiScaleSlider = slider(page, "uiScaleSlider", x + 290, y, sr::Display::kMinUiScale, sr::Display::kMaxUiScale);
    screen->uiScaleSlider->addListener([cb = call(screen, &Screen_DesktopSettings::SetValueOfUiScale)](float) { cb(); });
    screen->text_UiScale = value(page, "text_UiScale", x + 580, y);
    y += kRow;
    caption(page, "SensitivityCaption", x, y, "MOUSE LOOK");
    screen->sensitivitySlider = slider(page, "sensitivitySlider", x + 290, y, 0.25f, 3.0f);
    screen->sensitivitySlider->addListener([cb = call(screen, &Screen_DesktopSettings::SetValueOfSensitivity)](float) { cb(); });
    screen->text_Sensitivity = value(page, "text_Sensitivity", x + 580, y);
    y += kRow;
    caption(page, "InvertLookCaption", x, y, "INVERT LOOK");
    screen->text_InvertLook = value(page, "text_InvertLook", x + 300, y);
    button("Button_InvertLookClicked", page, at({0, 0}, {x + 530, y}, {120, 70}), "CHANGE", kAccent, "", 26)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_InvertLookClicked));

    // Right: the keys, each with its button that asks for a new one.
    const float kx = 860;
    for (std::size_t i = 0; i < sr::KeyBindings::kActions; ++i) {
        const auto action = static_cast<sr::KeyAction>(i);
        const float ky = 20 + static_cast<float>(i) * 62.0f;
        label(std::string("Caption") + sr::KeyBindings::actionName(action), page, at({0, 0}, {kx, ky}, {300, 56}),
              kActionCaptions[i], 28, kWhite, sr::TextAlign::Left, true);
        sr::Button* b = button(std::string("Button_BindKeyClicked") + sr::KeyBindings::actionName(action), page,
                               at({0, 0}, {kx + 290, ky}, {260, 56}), "", kPanelDark);
        b->addListener(call(screen, &Screen_DesktopSettings::Button_BindKeyClicked, action));
        screen->text_Bindings.emplace_back(label(std::string("text_Binding") + sr::KeyBindings::actionName(action), b->object(),
                                                 sr::RectLayout::stretch(), "", 30, kGold, sr::TextAlign::Center, true));
    }
    button("Button_ResetKeysClicked", page, at({0, 0}, {kx, 20 + 7 * 62.0f}, {280, 56}), "DEFAULT KEYS", kAccent, "", 28)
        ->addListener(call(screen, &Screen_DesktopSettings::Button_ResetKeysClicked));
    screen->text_KeyPrompt = label("text_KeyPrompt", page, at({0, 0}, {x, 500}, {800, 56}), "", 26, kGold,
                                   sr::TextAlign::Left);
}

}  // namespace game::panels
