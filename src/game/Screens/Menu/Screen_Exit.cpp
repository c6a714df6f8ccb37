/*
 * Ties the pop-up ads to the time the exit question is on screen; Yes quits the application, while
 * No steps the navigator back if there is one.
 */
#include "game/Screens/Menu/Screen_Exit.h"

#include "engine/platform/Application.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/MenuPopUpAds.h"
#include "game/Services/ClickFeedback.h"

void Screen_Exit::onShown() {
    game::showPopUpAds();
}

void Screen_Exit::onHidden() {
    game::hidePopUpAds();
}

void Screen_Exit::Button_YesClicked() {
    game::clickFeedback();
    sr::Application::quit();
}

void Screen_Exit::Button_NoClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
