#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/Levels/LevelsManager.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Services/OrvMusicManager.h"
#include "game/State/AppDataManager.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "game/Screens/Menu/Screen_Main.h"
#include "game/Showroom/GameManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class MainMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Stored before the scene starts. A level other than the first shows that play uses the
        // saved progress.
        store->setInt("NextEASYLevel", 2);
        startScene("MainMenu");
    }
    static std::string sceneName() { return sr::Scene::current().name(); }
};

TEST_F(MainMenuTest, AFreshStartShowsTheMainPanelWithTheMenuMusicAndTheBanner) {
    EXPECT_EQ(current(), OrvScreenName::Main);
    EXPECT_EQ(stackSize(), 1u);
    sr::AudioSource& music = *OrvMusicManager::Instance->audioSource;
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.clip(), AppDataManager::Instance->bgMusicList.at(0));
    // The navigator hides every panel before showing the first, so the main panel has been
    // hidden once: the back button is up, and on this panel it leads to the exit question.
    EXPECT_TRUE(active("TopBar/buttonBack"));
    EXPECT_FALSE(active("BottomBar")) << "its store, settings and more games are the main panel's too";
    EXPECT_FALSE(active("Button_DummyAddCoins")) << "a development aid only";
}

// Built on the plain game fixture, because MenuTest would put its recorder in place of the banner
// being tested.
class MainMenuBannerTest : public game_test::GameTest {};

TEST_F(MainMenuBannerTest, ABannerStillLoadingOnTheFirstFrameShowsOnceItHasLoaded) {
    // The real mediator on the simulated network, whose banner answers a second after it is asked.
    auto net = std::make_shared<sr::ads::SimulatedAdNetwork>();
    // Installed before the scene starts, so that the first banner request already goes to it.
    sr::ads::MobileAds::setNetwork(net);
    start("MainMenu");
    // Counts the banners on screen; other kinds of ad are ignored.
    auto banners = [&] {
        int n = 0;
        for (auto& ad : net->visibleAds()) n += ad.kind == sr::ads::AdKind::Banner;
        return n;
    };
    EXPECT_EQ(banners(), 0);
    runUntil(4);
    EXPECT_EQ(banners(), 1);
    // The network is a global setting, so it is taken out again before the next test.
    sr::ads::MobileAds::setNetwork(nullptr);
}

TEST_F(MainMenuTest, PlaySelectsTheNextLevelAsksForAdsOpensTheLoaderAndLoadsGameplayLater) {
    LevelsManager& levels = *LevelsManager::Instance;
    const int haptics = mediumImpacts();
    press("Main/Button_PlayClicked");
    EXPECT_EQ(levels.currentSelectedLevel, levels.easyLevels[2]);
    // The whole list is compared, so the order matters: the banner goes before the rectangle and
    // the interstitial come.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"HideBanner", "ShowRectangle", "ShowInterstitial"}));
    EXPECT_EQ(current(), OrvScreenName::Loader);
    EXPECT_EQ(mediumImpacts(), haptics + 1) << "play has no feedback; the main panel going away shows the back button";

    frames(40);  // 0.67 s: not yet
    EXPECT_EQ(sceneName(), "MainMenu");
    // 43 frames at 60 a second make about 0.72 s, just past the delay.
    frames(3);  // the load happens at the start of the frame after 0.7 s
    EXPECT_EQ(sceneName(), "GamePlay");
}

TEST_F(MainMenuTest, PlayTwiceAsksTwiceOpensTheLoaderOnceAndEndsInOneGameplay) {
    press("Main/Button_PlayClicked");
    frames(6);
    // The first press may have used up the ready ad and started the wait between two; this
    // restores both without clearing the recorded calls.
    armInterstitial();
    // The loader covers the panel by now; its handler is what a second press would reach.
    find("Main")->get<Screen_Main>()->Button_PlayClicked();
    EXPECT_EQ(count("ShowRectangle"), 2);
    EXPECT_EQ(count("ShowInterstitial"), 2);
    EXPECT_EQ(stackSize(), 2u) << "the loader was already current";

    // 46 frames since the first press, about 0.77 s: its load is due, while one from the second
    // press would come at 0.8 s.
    frames(40);
    ASSERT_EQ(sceneName(), "GamePlay");
    // The second load was scheduled by the menu scene, which has gone: the level is not reloaded.
    const GameManager* first = GameManager::Instance.get();
    ASSERT_NE(first, nullptr);
    // Runs well past the moment the second load would have happened, so a reload would show up as
    // a different controller.
    frames(30);
    EXPECT_EQ(GameManager::Instance.get(), first);
}

TEST_F(MainMenuTest, ShownAgainTheMainPanelResetsTimeAndAudioAndShowsTheBanner) {
    press("Main/Button_SettingClicked");
    // Time and sound are stopped behind the open settings panel, so the values read afterwards
    // must come from the main panel being shown again.
    sr::Time::setTimeScale(0);
    sr::AudioSystem::current().setPaused(true);
    // From here on the record holds just the calls made by closing the settings.
    recorder->calls.clear();
    press("Settings/Box/Button_CloseClicked");
    EXPECT_EQ(current(), OrvScreenName::Main);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_FALSE(sr::AudioSystem::current().paused());
    EXPECT_EQ(count("ShowBanner"), 2) << "once as settings closes, once as the main panel shows";
    EXPECT_EQ(recorder->calls.back(), "HideRectangle");
}

TEST_F(MainMenuTest, TheMainPanelsButtonsOpenTheirPanelsAndAddresses) {
    struct Case {
        const char* button;
        OrvScreenName opens;
    };
    // The bottom bar's show over the other menu panels (the level selection here); the top bar's
    // settings over the showroom's panels (GameplayHUDTest).
    for (const Case& c : {Case{"Main/Button_SettingClicked", OrvScreenName::Settings},
                          Case{"Main/Button_StoreClicked", OrvScreenName::Store},
                          Case{"Main/Button_PrivacyPolicyClicked", OrvScreenName::PrivacyPolicy},
                          Case{"BottomBar/Button_StoreClicked", OrvScreenName::Store},
                          Case{"BottomBar/Button_SettingsClicked", OrvScreenName::Settings},
                          Case{"TopBar/Button_AvatarClicked", OrvScreenName::Avatar}}) {
        SCOPED_TRACE(c.button);
        const bool fromBar = std::string_view(c.button).starts_with("BottomBar");
        if (fromBar) press("Main/Button_LevelsClicked");
        press(c.button);
        EXPECT_EQ(current(), c.opens);
        GUIManager::Instance->Back();
        if (fromBar) GUIManager::Instance->Back();
        EXPECT_EQ(current(), OrvScreenName::Main);
    }
    for (const char* b : {"Main/Button_MoreGameClicked", "Main/Button_CrossPromoClicked"}) press(b);
    press("Main/Button_LevelsClicked");
    press("BottomBar/Button_MoreGameClicked");
    const auto& opened = sr::Application::openedAddresses();
    ASSERT_EQ(opened.size(), 3u);
    for (auto& o : opened) EXPECT_EQ(o.address.rfind("https://", 0), 0u) << o.address;
    EXPECT_NE(opened[0].address, opened[1].address);
}

// Settings, the store, more games and free coins each show once wherever the player looks, and
// every one of their handlers shows somewhere (buttons are named after the handler they call).
TEST_F(MainMenuTest, EachActionShowsOnceOnEveryMenuPanel) {
    struct Action {
        const char* what;
        std::vector<std::string> handlers;
    };
    const Action actions[] = {{"settings", {"Button_SettingClicked", "Button_SettingsClicked"}},
                              {"store", {"Button_StoreClicked"}},
                              {"more games", {"Button_MoreGameClicked"}},
                              {"free coins", {"Button_AddFreeCoinsClicked"}}};
    auto inSight = [](const std::vector<std::string>& handlers) {
        std::vector<std::string> out;
        for (sr::Button* b : sr::Scene::current().findComponents<sr::Button>())
            for (const std::string& h : handlers)
                if (b->object()->name() == h && b->pressable()) out.push_back(b->object()->parent()->name() + "/" + h);
        return out;
    };
    std::set<std::string> reached;
    for (OrvScreenName panel : {OrvScreenName::Main, OrvScreenName::LevelSelect, OrvScreenName::Settings, OrvScreenName::Store,
                                OrvScreenName::Avatar, OrvScreenName::PrivacyPolicy, OrvScreenName::Exit}) {
        SCOPED_TRACE(OrvScreenNameText(panel));
        if (panel != OrvScreenName::Main) GUIManager::Instance->OpenScreenExplicitly(panel);
        ASSERT_EQ(current(), panel);
        for (const Action& a : actions) {
            const std::vector<std::string> shown = inSight(a.handlers);
            EXPECT_LE(shown.size(), 1u) << a.what << ": " << ::testing::PrintToString(shown);
            reached.insert(shown.begin(), shown.end());
        }
        if (panel != OrvScreenName::Main) GUIManager::Instance->Back();
        ASSERT_EQ(current(), OrvScreenName::Main);
    }
    // On the main panel every action is there; each handler of the menu scene shows on some panel
    // (the top bar's settings shows in the showroom, which has no bottom bar).
    for (const char* h : {"Main/Button_SettingClicked", "Main/Button_StoreClicked", "Main/Button_MoreGameClicked",
                          "Main/Button_AddFreeCoinsClicked", "BottomBar/Button_StoreClicked", "BottomBar/Button_SettingsClicked",
                          "BottomBar/Button_MoreGameClicked", "TopBar/Button_AddFreeCoinsClicked", "Box/Button_AddFreeCoinsClicked"})
        EXPECT_TRUE(reached.count(h)) << h << " shows nowhere";
}

TEST_F(MainMenuTest, ThePrivacyButtonOpensTheNoticeWithItsCloseButton) {
    EXPECT_TRUE(AppDataManager::Instance->isPrivacyAccept);
    press("Main/Button_PrivacyPolicyClicked");
    // Opening the notice clears the flag in memory, while the stored acceptance checked below
    // stays 1.
    EXPECT_FALSE(AppDataManager::Instance->isPrivacyAccept);
    EXPECT_EQ(current(), OrvScreenName::PrivacyPolicy);
    EXPECT_TRUE(active("PrivacyPolicy/Box/button_Close"));
    EXPECT_FALSE(active("PrivacyPolicy/Box/button_Accept"));
    EXPECT_EQ(store->getInt("PRIVACY_POLICY_ID", 0), 1);
    press("PrivacyPolicy/Box/button_Close");
    EXPECT_EQ(current(), OrvScreenName::Main);
}

TEST_F(MainMenuTest, FreeCoinsFromEveryMenuButtonPayTheRewardOnlyWhenEarned) {
    for (const char* b : {"Main/Button_AddFreeCoinsClicked", "TopBar/Button_AddFreeCoinsClicked"}) {
        SCOPED_TRACE(b);
        // The top bar's over the level selection: on the main panel it gives way to the panel's.
        if (std::string_view(b).starts_with("TopBar")) press("Main/Button_LevelsClicked");
        const auto before = AppDataManager::Instance->COINS();
        const int haptics = mediumImpacts();
        press(b);  // no video ready: nothing is paid
        EXPECT_EQ(AppDataManager::Instance->COINS(), before);
        armRewarded();
        press(b);
        EXPECT_EQ(count("ShowRewarded"), 1);
        EXPECT_EQ(AppDataManager::Instance->COINS(), before) << "paid when the video has been watched";
        AdsManager::Instance->RewardedCompleted(recorder);
        EXPECT_EQ(AppDataManager::Instance->COINS(), before + 1000);
        EXPECT_EQ(mediumImpacts(), haptics) << "no feedback of their own";
        recorder->calls.clear();
    }
}

TEST_F(MainMenuTest, TheQuitButtonQuitsAtOnce) {
    EXPECT_FALSE(sr::Application::quitRequested());
    // Unlike the back button, this one skips the exit question.
    press("Main/ExitButtonClick");
    EXPECT_TRUE(sr::Application::quitRequested());
}

// MainMenuTest starts the scene in SetUp, which would be too early for the development flag, so
// this fixture leaves the start to the test.
class DevMenuTest : public MenuTest {};

TEST_F(DevMenuTest, TheDevelopmentBuildHasTheHundredThousandCoinsButton) {
    sr::Application::setDevelopmentBuild(true);
    sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
    startScene("MainMenu");
    const auto before = AppDataManager::Instance->COINS();
    press("Main/Button_DummyAddCoins");
    EXPECT_EQ(AppDataManager::Instance->COINS(), before + 100000);
}

}  // namespace
}  // namespace menu_test
