/*
 * Runs the pause panel: showing and hiding it switch the pop-up ads, and its buttons resume play,
 * load a scene or open another panel on top.
 */
#include "game/Screens/Menu/Screen_Pause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/MenuPopUpAds.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"

void Screen_Pause::onShown() {
    game::showPopUpAds();
}

void Screen_Pause::onHidden() {
    game::hidePopUpAds();
}

void Screen_Pause::Button_ResumeClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    // The flag, the time scale and the audio pause are separate states, so resuming has to clear
    // all three.
    if (auto* gm = GameManager::Instance.get()) gm->isPaused = false;
    sr::Time::setTimeScale(1);
    sr::AudioSystem::current().setPaused(false);
    game::clickFeedback();
}

void Screen_Pause::Button_RestartClicked() {
    const std::string scene = game::runWide(AppDataManager::Instance).SCENE_GAMEPLAY;
    sr::SceneManager::current().load(scene);
    game::clickFeedback();
}

void Screen_Pause::Button_FinancesClicked() { game::openScreenOnClick(OrvScreenName::Finances); }

// Time scale and audio pause are left as they are here; Screen_Main resets both when the main
// panel shows.
void Screen_Pause::Button_HomeClicked() {
    game::clickFeedback();
    const std::string scene = game::runWide(AppDataManager::Instance).SCENE_MAIN;
    sr::SceneManager::current().load(scene);
    game::runWide(AdsManager::Instance).ShowInterstitial();
}

void Screen_Pause::Button_ControlsClicked() {
    game::openScreen(OrvScreenName::Controls);
    game::clickFeedback();
}
