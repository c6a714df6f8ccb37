/*
 * Builds the free-coins dialog: a line naming the reward, and a choice between watching a video
 * and closing, both handled by Screen_Store.
 */
#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "game/Screens/Utility/Screen_Store.h"
#include "game/State/AppDataManager.h"
#include "game/Screens/Menu/MenuActionButton.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildStorePanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Store>(canvas, OrvScreenName::Store, true, {1000, 600}, "FREE COINS");
    // Read once while building, so the line shows the configured reward only if AppDataManager
    // exists by then; otherwise it says 1,000, the same fallback as the top bar's.
    const int reward = AppDataManager::Instance ? AppDataManager::Instance->freeCurrencyReward : 1000;
    label("Line", box, at({0.5f, 0.5f}, {0, -40}, {900, 120}),
          "Watch a short video and earn " + sr::NumberFormat::thousands(reward) + " coins.", 40);
    // This has to run before the mark below, which finds the video button by its name; renaming it
    // means changing both places.
    choices(box,
            {"Button_AddFreeCoinsClicked", "WATCH VIDEO", kGreen, call(screen, &Screen_Store::Button_AddFreeCoinsClicked), "video"},
            {"Button_CloseClicked", "CLOSE", kButton, call(screen, &Screen_Store::Button_CloseClicked)},
            {.size = {400, 110}, .apart = 440, .bottom = 50, .fontSize = 38});
    // The top bar's free coins give way to this panel's.
    MenuActionButton::mark(box->child("Button_AddFreeCoinsClicked"), MenuActionButton::Action::FreeCoins, MenuActionButton::Place::Panel);
}

}  // namespace game::panels
