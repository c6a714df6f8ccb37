#include "game/scenes/panels/Panels.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/Screens/Menu/Screen_Main.h"
#include "game/scenes/catalogue/StoreAddresses.h"
#include "game/Screens/Menu/MenuActionButton.h"
#include "game/scenes/kit/UiKit.h"

namespace game::panels {

using namespace uikit;

void buildMainPanel(sr::SceneObject* canvas) {
    sr::SceneObject* main = panel(canvas, OrvScreenName::Main, true, true);
    auto* screen = main->add<Screen_Main>();
    screen->moreGamesAddress = addresses::kMoreGames;
    screen->crossPromoAddress = addresses::kCrossPromo;

    // Between the menu bars: the title and its line on top, the side columns below them.
    label("Title", main, at({0.5f, 0}, {0, 20}, {1400, 150}), "SHOWROOM", 130, kText, sr::TextAlign::Center, true)->outline.on = true;
    label("Subtitle", main, at({0.5f, 0}, {0, 170}, {1400, 60}), "Buy, display and sell cars and bikes", 40, kGold);
    button("Button_PlayClicked", main, at({0.5f, 1}, {0, -230}, {520, 150}), "PLAY", kGreen, "play", 72)
        ->addListener(call(screen, &Screen_Main::Button_PlayClicked));
    // Left of play: on the right it met the column of links as a banner lifts the row.
    button("Button_LevelsClicked", main, at({0.5f, 1}, {-460, -230}, {300, 150}), "LEVELS", kAccent, "", 56)
        ->addListener(call(screen, &Screen_Main::Button_LevelsClicked));
    // Quick links down the left; free coins on the right where the balance is.
    button("Button_PrivacyPolicyClicked", main, at({0, 0.5f}, {40, -40}, {300, 90}), "PRIVACY", kButton, "", 34)
        ->addListener(call(screen, &Screen_Main::Button_PrivacyPolicyClicked));
    // It opens the store page of another of our games: said so, not "new game".
    button("Button_CrossPromoClicked", main, at({0, 0.5f}, {40, 70}, {300, 90}), "OUR OTHER GAME", kButton, "", 30)
        ->addListener(call(screen, &Screen_Main::Button_CrossPromoClicked));
    button("ExitButtonClick", main, at({0, 0.5f}, {40, 180}, {300, 90}), "QUIT", kRed, "", 34)
        ->addListener(call(screen, &Screen_Main::ExitButtonClick));
    // The bars' buttons for these give way while this panel shows (MenuActionButton).
    using Action = MenuActionButton::Action;
    const auto own = [](sr::Button* b, Action action) { MenuActionButton::mark(b->object(), action, MenuActionButton::Place::Panel); };
    sr::Button* freeCoins = button("Button_AddFreeCoinsClicked", main, at({1, 0.5f}, {-40, -40}, {360, 100}), "FREE COINS", kAccent, "video", 36);
    freeCoins->addListener(call(screen, &Screen_Main::Button_AddFreeCoinsClicked));
    own(freeCoins, Action::FreeCoins);
    sr::Button* settings = button("Button_SettingClicked", main, at({1, 0.5f}, {-40, 80}, {360, 100}), "SETTINGS", kButton, "settings", 36);
    settings->addListener(call(screen, &Screen_Main::Button_SettingClicked));
    own(settings, Action::Settings);
    sr::Button* store = button("Button_StoreClicked", main, at({1, 0.5f}, {-40, 200}, {360, 100}), "STORE", kButton, "", 36);
    store->addListener(call(screen, &Screen_Main::Button_StoreClicked));
    own(store, Action::Store);
    sr::Button* moreGames = button("Button_MoreGameClicked", main, at({1, 0.5f}, {-40, 320}, {360, 100}), "MORE GAMES", kButton, "", 36);
    moreGames->addListener(call(screen, &Screen_Main::Button_MoreGameClicked));
    own(moreGames, Action::MoreGames);
    // A development aid only: a player's build has no free balance button.
    if (sr::Application::isDevelopmentBuild())
        button("Button_DummyAddCoins", main, at({0, 1}, {40, -40}, {300, 80}), "+100,000", kGold, "", 30)
            ->addListener(call(screen, &Screen_Main::Button_DummyAddCoins));
}

}  // namespace game::panels
