/*
 * Showing the panel turns on the top bar's back button; the coins press hands over to
 * watchAdForFreeCoins, and Close steps back through the navigator.
 */
#include "game/Screens/Utility/Screen_Store.h"

#include "game/Screens/Menu/FreeCoins.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/ClickFeedback.h"

void Screen_Store::onShown() {
    if (auto* top = TopBar::Instance.get()) top->ShowButtonBack();
}

void Screen_Store::Button_AddFreeCoinsClicked() { game::watchAdForFreeCoins(); }

void Screen_Store::Button_CloseClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
