/*
 * Lays out the menu's bottom bar, whose three buttons pass their clicks to one BottomBar component
 * on the bar's own object.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/BottomBar.h"
#include "game/scenes/catalogue/StoreAddresses.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildBottomBar(sr::SceneObject* canvas) {
    // Anchors {0, 1} to {1, 1} stretch the bar along its parent's bottom edge; the width of 0 adds
    // nothing to that stretch, and 130 is the height.
    auto* bottom = edgeBar<BottomBar>(canvas, "BottomBar", sr::RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130}});
    sr::SceneObject* bar = bottom->object();
    bottom->storeSearchAddress = addresses::kStoreSearch;
    // Centres 340 apart with faces 300 wide leave 40 between neighbours.
    button("Button_StoreClicked", bar, at({0.5f, 0.5f}, {-340, 0}, {300, 100}), "STORE", kButton, "", 36)
        ->addListener(call(bottom, &BottomBar::Button_StoreClicked));
    button("Button_SettingsClicked", bar, at({0.5f, 0.5f}, {0, 0}, {300, 100}), "SETTINGS", kButton, "settings", 36)
        ->addListener(call(bottom, &BottomBar::Button_SettingsClicked));
    button("Button_MoreGameClicked", bar, at({0.5f, 0.5f}, {340, 0}, {300, 100}), "MORE GAMES", kButton, "", 36)
        ->addListener(call(bottom, &BottomBar::Button_MoreGameClicked));
}

}  // namespace game::panels
