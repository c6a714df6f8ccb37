/*
 * Builds the strip of three buttons along the bottom edge of the canvas. edgeBar makes the strip
 * and its BottomBar component; each button is then placed on the strip, wired through call() to a
 * handler of that component, and marked with the action it stands for.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/BottomBar.h"
#include "game/scenes/catalogue/StoreAddresses.h"
#include "game/Screens/Menu/MenuActionButton.h"
#include "game/scenes/kit/UiKit.h"
#include "game/scenes/panels/Panels.h"

namespace game::panels {

using namespace uikit;

void buildBottomBar(sr::SceneObject* canvas) {
    // Anchors (0,1) to (1,1) span the parent's width; the pivot at y 1 rests the 130-high strip on
    // the bottom edge.
    auto* bottom = edgeBar<BottomBar>(canvas, "BottomBar", sr::RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 130}});
    sr::SceneObject* bar = bottom->object();
    bottom->storeSearchAddress = addresses::kStoreSearch;
    // Each gives way while the panel in sight has its own (the main panel has all three).
    using Action = MenuActionButton::Action;
    const auto mark = [](sr::Button* b, Action action) { MenuActionButton::mark(b->object(), action, MenuActionButton::Place::BottomBar); };
    // Centres 340 apart with 300-wide faces leave gaps of 40: this one spans -490 to -190, the
    // next -150 to 150.
    sr::Button* store = button("Button_StoreClicked", bar, at({0.5f, 0.5f}, {-340, 0}, {300, 100}), "STORE", kButton, "", 36);
    store->addListener(call(bottom, &BottomBar::Button_StoreClicked));
    mark(store, Action::Store);
    sr::Button* settings = button("Button_SettingsClicked", bar, at({0.5f, 0.5f}, {0, 0}, {300, 100}), "SETTINGS", kButton, "settings", 36);
    settings->addListener(call(bottom, &BottomBar::Button_SettingsClicked));
    mark(settings, Action::Settings);
    sr::Button* moreGames = button("Button_MoreGameClicked", bar, at({0.5f, 0.5f}, {340, 0}, {300, 100}), "MORE GAMES", kButton, "", 36);
    moreGames->addListener(call(bottom, &BottomBar::Button_MoreGameClicked));
    mark(moreGames, Action::MoreGames);
}

}  // namespace game::panels
