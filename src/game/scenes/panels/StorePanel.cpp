#include "engine/core/SceneObject.h"
#include "engine/tween/NumberFormat.h"
#include "engine/ui/Button.h"
#include "game/Screens/Utility/Screen_Store.h"
#include "game/State/AppDataManager.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildStorePanel(sr::SceneObject* canvas) {
    const auto [box, screen] = dialogPanel<Screen_Store>(canvas, OrvScreenName::Store, true, {1000, 600}, "FREE COINS");
    const int reward = AppDataManager::Instance ? AppDataManager::Instance->freeCurrencyReward : 1000;
    label("Line", box, at({0.5f, 0.5f}, {0, -40}, {900, 120}),
          "Watch a short video and earn " + sr::NumberFormat::thousands(reward) + " coins.", 40);
    button("Button_AddFreeCoinsClicked", box, at({0.5f, 1}, {-220, -50}, {400, 110}), "WATCH VIDEO", kGreen, "video", 38)
        ->addListener(call(screen, &Screen_Store::Button_AddFreeCoinsClicked));
    button("Button_CloseClicked", box, at({0.5f, 1}, {220, -50}, {400, 110}), "CLOSE", kPanelDark, "", 38)
        ->addListener(call(screen, &Screen_Store::Button_CloseClicked));
}

}  // namespace game::panels
