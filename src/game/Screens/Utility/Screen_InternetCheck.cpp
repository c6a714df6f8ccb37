/*
 * Keeps the game manager's pause flag set while the panel is shown. Retry does not touch the flag:
 * it steps back when a network is found, and onHidden clears it.
 */
#include "game/Screens/Utility/Screen_InternetCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"

void Screen_InternetCheck::onShown() {
    if (auto* gm = GameManager::Instance.get()) gm->isPaused = true;
}

void Screen_InternetCheck::onHidden() {
    if (auto* gm = GameManager::Instance.get()) gm->isPaused = false;
}

void Screen_InternetCheck::Button_RetryClicked() {
    // Every state other than NotReachable passes, so the kind of connection does not matter.
    if (sr::Application::internetReachability() != sr::Reachability::NotReachable) {
        if (auto* gui = GUIManager::Instance.get()) gui->Back();
    } else {
        sr::Log::write("Error. Check internet connection!");
        game::openScreen(OrvScreenName::InternetCheck);  // already current: it stays
    }
    game::clickFeedback();
}
