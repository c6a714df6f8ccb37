#include "game/Screens/Menu/Screen_Exit.h"

#include "engine/platform/Application.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/ShowHide.h"
#include "game/Services/ClickFeedback.h"

void Screen_Exit::onShown() {
    if (auto* ads = AdsManager::Instance.get()) {
        ads->ShowRectangle();
        ads->ShowInterstitial();
    }
}

void Screen_Exit::onHidden() {
    if (auto* ads = AdsManager::Instance.get()) ads->HideRectangle();
}

void Screen_Exit::Button_YesClicked() {
    game::clickFeedback();
    sr::Application::quit();
}

void Screen_Exit::Button_NoClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
