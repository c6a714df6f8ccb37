/*
 * Builds the pause dialog. The titled box and its Screen_Pause come from dialogPanel, and every
 * button placed in the box is wired to one method of that screen, so a press goes straight there
 * and nothing is decided here.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/Screen_Pause.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildPausePanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Pause>(canvas, OrvScreenName::Pause, true, {900, 780}, "PAUSED");
    // Rows start 140 apart, at 170, 310, 450 and 590, each 110 high: 30 stays free between them
    // and the last ends at 700 of the box's 780.
    button("Button_ResumeClicked", box, at({0.5f, 0}, {0, 170}, {460, 110}), "RESUME", kGreen)
        ->addListener(call(screen, &Screen_Pause::Button_ResumeClicked));
    button("Button_RestartClicked", box, at({0.5f, 0}, {0, 310}, {460, 110}), "RESTART", kAccent)
        ->addListener(call(screen, &Screen_Pause::Button_RestartClicked));
    button("Button_HomeClicked", box, at({0.5f, 0}, {0, 450}, {460, 110}), "HOME", kButton)
        ->addListener(call(screen, &Screen_Pause::Button_HomeClicked));
    // The desktop's two extra pages share the last row.
    button("Button_ControlsClicked", box, at({0.5f, 0}, {-160, 590}, {300, 110}), "CONTROLS", kButton)
        ->addListener(call(screen, &Screen_Pause::Button_ControlsClicked));
    button("Button_FinancesClicked", box, at({0.5f, 0}, {160, 590}, {300, 110}), "FINANCES", kButton)
        ->addListener(call(screen, &Screen_Pause::Button_FinancesClicked));
}

}  // namespace game::panels
