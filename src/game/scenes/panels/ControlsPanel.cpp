/*
 * Lays out the controls page as a dialog with three columns: the action, its keyboard or mouse
 * input, and its pad input. The table kRows supplies the texts, and the builder makes three labels
 * for each row, one line below the last. Rows that name actions also pass their key and pad labels
 * to the Screen_Controls component, which needs them to show the current bindings; the other rows
 * keep their fixed texts.
 */
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/Screen_Controls.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {
namespace {

using namespace uikit;
using sr::KeyAction;

// One row of the page: what it does, then the keyboard's and the pad's way. Rows with actions
// show their bound keys and buttons; the texts here stand where nothing is bound.
struct Row {
    const char* what;
    // Left empty for fixed inputs; such a row is not added to boundRows.
    std::vector<KeyAction> actions;
    const char* keys;
    const char* pad;
};

const Row kRows[] = {
    {"Walk", {KeyAction::WalkForward, KeyAction::WalkLeft, KeyAction::WalkBack, KeyAction::WalkRight}, "", "Left stick"},
    {"Look", {}, "Drag on the view, or click it for mouse look", "Right stick"},
    {"Free the mouse", {}, "Esc while the mouse looks", ""},
    {"Use, pick up", {KeyAction::Use}, "", ""},
    {"Turn a vehicle", {KeyAction::RotateLeft, KeyAction::RotateRight}, "", ""},
    {"Pause", {KeyAction::Pause}, "", ""},
    {"Back", {}, "Esc", "B"},
    {"Buttons on a panel", {}, "Click", "D-pad to move, A to press"},
    {"Screenshot", {KeyAction::Screenshot}, "", ""},
    {"This page", {}, "F1", ""},
    {"Frame statistics", {}, "F3", ""},
    {"Fullscreen", {}, "F11 or Alt+Enter", ""},
};

}  // namespace

void buildControlsPanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Controls>(canvas, OrvScreenName::Controls, false, {1500, 980}, "CONTROLS");
    // Twelve rows of 50 start at 170 and leave y at 770. The note then sits at 780 and the close
    // button spans 850 to 940 in a box 980 high, so one more row would push the button past the
    // edge.
    const float top = 120, row = 50;
    label("CaptionKeyboard", box, at({0, 0}, {560, top}, {480, 50}), "KEYBOARD AND MOUSE", 26, kGold, sr::TextAlign::Left, true);
    label("CaptionPad", box, at({0, 0}, {1090, top}, {380, 50}), "GAME CONTROLLER", 26, kGold, sr::TextAlign::Left, true);
    float y = top + row;
    int n = 0;
    for (const Row& r : kRows) {
        // The row number keeps the object names distinct: Action0, text_Key0, text_Pad0 and so on.
        const std::string k = std::to_string(n++);
        label("Action" + k, box, at({0, 0}, {60, y}, {480, 50}), r.what, 28, kText, sr::TextAlign::Left, true);
        sr::TextLabel* keys = label("text_Key" + k, box, at({0, 0}, {560, y}, {510, 50}), r.keys, 26, kText, sr::TextAlign::Left);
        sr::TextLabel* pad = label("text_Pad" + k, box, at({0, 0}, {1090, y}, {380, 50}), r.pad, 26, kText, sr::TextAlign::Left);
        if (!r.actions.empty()) screen->boundRows.push_back({r.actions, keys, pad});
        y += row;
    }
    label("MouseCapture", box, at({0.5f, 0}, {0, y + 10}, {1380, 50}),
          "A click on the view captures the mouse (the pointer hides); Esc frees it. Keys and pad buttons are "
          "changed on the settings panel's DESKTOP page.",
          22, kText);
    button("Button_CloseClicked", box, at({0.5f, 0}, {0, y + 80}, {360, 90}), "CLOSE", kAccent)
        ->addListener(call(screen, &Screen_Controls::Button_CloseClicked));
}

}  // namespace game::panels
