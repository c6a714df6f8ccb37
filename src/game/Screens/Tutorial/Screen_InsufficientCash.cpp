/*
 * Leads out of the cash notice, forward to the store panel or back through the navigator, with
 * click feedback either way.
 */
#include "game/Screens/Tutorial/Screen_InsufficientCash.h"

#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"

void Screen_InsufficientCash::Button_StoreClicked() {
    game::openScreen(OrvScreenName::Store);
    game::clickFeedback();
}

void Screen_InsufficientCash::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
