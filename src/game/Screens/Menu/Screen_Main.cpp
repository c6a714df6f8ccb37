#include "game/Screens/Menu/Screen_Main.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/Ads/AdsManager.h"
#include "game/Levels/LevelsManager.h"
#include "game/Screens/Menu/FreeCoins.h"
#include "game/Screens/Menu/MenuPopUpAds.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Common/OneInstance.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvMusicManager.h"
#include "game/State/AppDataManager.h"
#include "game/Showroom/Trade.h"

namespace {
sr::Routine LoadGameplay() {
    co_await sr::waitGameTime(Screen_Main::kLoadDelay);
    sr::SceneManager::current().load(game::runWide(AppDataManager::Instance).SCENE_GAMEPLAY);
}
}  // namespace

void Screen_Main::onFirstFrame() {
    const auto& music = game::runWide(AppDataManager::Instance).bgMusicList;
    if (music.empty()) return;
    if (sr::AudioSource* source = game::runWide(OrvMusicManager::Instance).audioSource.get()) {
        source->setClip(music[0]);
        source->play();
    }
}

void Screen_Main::onShown() {
    // Whatever the gameplay scene left behind (a pause, a failed level) ends here.
    sr::Time::setTimeScale(1);
    sr::AudioSystem::current().setPaused(false);
    AdsManager& ads = game::runWide(AdsManager::Instance);
    ads.ShowBanner();
    ads.HideRectangle();
    if (!ads.bannerReadyImplement) startRoutine(ShowBannerOnceLoaded());
}

// On a fresh start the banner is still loading when this panel first shows, and a loaded banner
// stays hidden until it is asked for again: ask once it is there, while this panel is shown.
sr::Routine Screen_Main::ShowBannerOnceLoaded() {
    while (!game::runWide(AdsManager::Instance).bannerReadyImplement) co_await sr::nextFrame();
    game::runWide(AdsManager::Instance).ShowBanner();
}

void Screen_Main::onHidden() {
    if (auto* top = TopBar::Instance.get()) top->ShowButtonBack();
}

void Screen_Main::Button_PlayClicked() {
    LevelsManager& levels = game::runWide(LevelsManager::Instance);
    levels.currentSelectedLevel = levels.GetNextLevel(game::runWide(AppDataManager::Instance).currentGameMode);
    game::showPopUpAds();
    game::openScreen(OrvScreenName::Loader);
    // The full-screen loader hides this panel, which would end a routine of its own; the
    // navigator's object stays active until the scene goes.
    if (auto* gui = GUIManager::Instance.get()) gui->startRoutine(LoadGameplay());
}

void Screen_Main::Button_SettingClicked() { game::openScreenOnClick(OrvScreenName::Settings); }

void Screen_Main::Button_LevelsClicked() { game::openScreenOnClick(OrvScreenName::LevelSelect); }

void Screen_Main::Button_StoreClicked() { game::openScreenOnClick(OrvScreenName::Store); }

void Screen_Main::Button_PrivacyPolicyClicked() {
    // The privacy panel shows its close button, not the accept button, when opened from here.
    game::runWide(AppDataManager::Instance).isPrivacyAccept = false;
    game::openScreenOnClick(OrvScreenName::PrivacyPolicy);
}

void Screen_Main::Button_MoreGameClicked() {
    game::clickFeedback();
    sr::Application::openURL(moreGamesAddress);
}

void Screen_Main::Button_CrossPromoClicked() { sr::Application::openURL(crossPromoAddress); }

void Screen_Main::Button_AddFreeCoinsClicked() { game::watchAdForFreeCoins(); }

void Screen_Main::ExitButtonClick() { sr::Application::quit(); }

void Screen_Main::Button_DummyAddCoins() {
    Trade::DevelopmentGrant();
}
