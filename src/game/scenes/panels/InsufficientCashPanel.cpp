/*
 * Lays out a titled dialog with one line of text and two choices, and binds each choice to a
 * method of the screen component that comes back together with the box. What a choice does is left
 * to that screen class; only layout and wiring live here.
 */
#include "game/scenes/panels/GameplayPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Screens/Tutorial/Screen_InsufficientCash.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildInsufficientCashPanel(sr::SceneObject* canvasObject) {
    const auto [box, screen] = dialogPanel<Screen_InsufficientCash>(canvasObject, OrvScreenName::InsufficientCash, true, {900, 520},
                                                                   "NOT ENOUGH COINS", kBackdrop);
    label("Line", box, at({0.5f, 0.5f}, {0, -10}, {820, 160}), "Sell a vehicle or watch a video for free coins.", 38);
    choices(box, {"Button_StoreClicked", "FREE COINS", kGold, call(screen, &Screen_InsufficientCash::Button_StoreClicked)},
            {"Button_BackClicked", "BACK", kButton, call(screen, &Screen_InsufficientCash::Button_BackClicked)});
}

}  // namespace game::panels
