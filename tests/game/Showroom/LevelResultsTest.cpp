/*
 * Plays the gameplay scene to the end of a level and checks the outcome: stars, coins, times, the
 * win and lose panels, and the keys left in the store. A test puts its starting values into the
 * store, calls start(), and ends the level through GameManager. The panels open after a delay, so
 * game time has to move on through runUntil() or frames() before a panel is read. runUntil() takes
 * a point in time and not a length, which is why its arguments grow after a start().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/ads/MobileAds.h"
#include "support/ScriptedAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Levels/Screen_LevelFailed.h"
#include "game/Screens/Levels/Screen_LevelWin.h"
#include "game/Levels/LevelsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

// The helpers look everything up at each call and keep no pointer, so they still fit after a test
// calls start() a second time.
class LevelResultsTest : public GameTest {
protected:
    GameManager& gm() { return *GameManager::Instance; }
    OrvScreenName current() { return GUIManager::Instance->CURRENTSCREENNAME(); }
    Screen_LevelWin& win() { return *find("Win")->get<Screen_LevelWin>(); }
    // Counts all records so far, so an expected 1 also shows that no earlier step of the test
    // fired one.
    int hapticCount(sr::HapticKind kind) {
        int n = 0;
        for (const auto& r : sr::Haptics::records()) n += r.kind == kind;
        return n;
    }
};

// Three stars need 80% of the timer, cut to a whole number, to reach the level time; two need half
// of it to do so. For -10 against -6 the 80% share is -8 and falls short, while the half share of
// -5 reaches it.
TEST_F(LevelResultsTest, StarsFromTimerAgainstTheLevelTime) {
    start();
    struct Case {
        float timer, levelTime;
        int stars;
    };
    const Case cases[] = {
        {0, 300, 1},       // the configured start: one star for any positive budget
        {0, 0, 3},         // nothing to beat
        {375, 300, 3},     // 80% of 375 is exactly 300
        {374, 300, 1},     // 299.2 truncates to 299
        {10.9f, 8, 3},     // 8.72 truncates to 8
        {10.0f, 8.5f, 1},  // compared as floats: 8 < 8.5
        {-10, -6, 2},      // the half share exceeds the 80% share only below zero
        {-10, 0, 1},
    };
    for (const Case& c : cases) {
        // Both inputs are written directly, so no game time has to pass between the cases.
        gm().timer = c.timer;
        gm().selectedLevel->levelTime = c.levelTime;
        EXPECT_EQ(gm().AchievedStars(), c.stars) << c.timer << " / " << c.levelTime;
    }
}

TEST_F(LevelResultsTest, RewardIsLevelNumberHundredsPlusADrawTimesStars) {
    start();
    for (int i = 0; i < static_cast<int>(LevelsManager::Instance->easyLevels.size()); ++i) {
        gm().selectedLevel = LevelsManager::Instance->easyLevels[static_cast<std::size_t>(i)];
        // A timer of 0 earns one star for a positive level time, so the draw of 10 to 49 counts
        // once: index 2 pays 310 to 349.
        gm().timer = 0;
        // The draw is random, so repeating it gives a value outside the bounds more chances to
        // show.
        for (int draw = 0; draw < 40; ++draw) {
            const int coins = gm().EarnCoins();
            EXPECT_GE(coins, (i + 1) * 100 + 10) << i;
            EXPECT_LE(coins, (i + 1) * 100 + 49) << i;
        }
    }
    // Another type pays 150 a level, read before the lookup sets the type to EASY.
    gm().selectedLevel = LevelsManager::Instance->easyLevels[2];
    gm().selectedLevel->type = LevelType::HARD;
    // 80% of 1000 is 800, which beats any level time up to 800. Three stars turn the draw of 10 to
    // 49 into 30 to 147, on top of 3 * 150 for the third level.
    gm().timer = 1000;  // three stars
    const int coins = gm().EarnCoins();
    EXPECT_GE(coins, 450 + 30);
    EXPECT_LE(coins, 450 + 147);
    EXPECT_EQ(gm().selectedLevel->type, LevelType::EASY);
}

TEST_F(LevelResultsTest, TimeFormat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are dropped, so 59.99 does not round up to a minute. Hours wrap after a day: 86461
    // s leaves 61 s. Negative and non-finite times show as zero.
    const Case cases[] = {{0, "00:00:00"}, {75.4f, "00:01:15"}, {3725, "01:02:05"}, {59.99f, "00:00:59"},
                          {86400 + 61, "00:01:01"}, {-5, "00:00:00"}, {NAN, "00:00:00"}, {INFINITY, "00:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::FormatToTimeString(c.seconds), c.text) << c.seconds;
}

TEST_F(LevelResultsTest, WinOpensThePanelPaysTheRewardAndMovesProgressionOn) {
    store->setInt("COINS", 1000);
    start();
    runUntil(3);
    gm().LevelCompleted();
    EXPECT_TRUE(gm().isLevelComplete);
    frames(6);  // 0.1 s
    EXPECT_EQ(current(), OrvScreenName::Hud) << "the win panel waits 0.2 s";
    // The panel is due at 3.2 s, and at 3.25 s the coins have not been counted in yet, so both
    // states can be checked here.
    runUntil(3.25);
    ASSERT_EQ(current(), OrvScreenName::Win);
    const int reward = win().CoinsGained();
    EXPECT_GE(reward, 110);
    EXPECT_LE(reward, 149);
    EXPECT_EQ(text("text_coinsGained"), std::to_string(reward));
    // The clock must have stopped at the completion: had it run on to 3.25 s, it would miss the
    // 0.1 s tolerance.
    const float played = gm().PlayedTime();
    EXPECT_NEAR(played, 3.0f, 0.1f) << "the time played until the completion";
    EXPECT_EQ(text("text_currentTime"), GameManager::FormatToTimeString(played));
    EXPECT_EQ(text("text_bestTime"), GameManager::FormatToTimeString(played));
    EXPECT_FLOAT_EQ(store->getFloat("EASYLevel0TimeCompleted", 0), played);
    EXPECT_EQ(store->getInt("EASYLevel0StarsAchieved", 0), 1);
    EXPECT_EQ(store->getInt("EASYLevel1Unlocked", 0), 1);
    EXPECT_EQ(store->getInt("NextEASYLevel", 0), 1);
    EXPECT_EQ(store->getInt("LEVEL_SESSIONS", 0), 1);
    EXPECT_TRUE(sr::Log::contains("Level Time= " + GameManager::FormatToTimeString(played)));
    EXPECT_TRUE(active("cenfitiParticle"));
    EXPECT_EQ(hapticCount(sr::HapticKind::Success), 1);
    EXPECT_EQ(AppDataManager::Instance->COINS(), 1000) << "the coins count in after 0.75 s";
    // Even if the 0.75 s only began when the panel opened at about 3.2 s, they would be over by
    // 3.95 s.
    runUntil(4.0);
    EXPECT_EQ(AppDataManager::Instance->COINS(), 1000 + reward);

    gm().LevelCompleted();
    gm().LevelFailed();
    // The lose panel takes 2 s to open, so the wait has to outlast that to prove that the late
    // failure was dropped.
    runUntil(7);
    EXPECT_EQ(current(), OrvScreenName::Win) << "a second completion and a later failure are ignored";
    EXPECT_EQ(store->getInt("LEVEL_SESSIONS", 0), 1);
}

// A stored 0 means that there is no time yet. A plain minimum would keep 0 against a played 42;
// here 42 has to replace it.
TEST_F(LevelResultsTest, BestTimeKeepsTheSmallerAndReplacesNoTime) {
    start();
    struct Case {
        float stored;  // < 0: none
        float played;
        float best;
    };
    const Case cases[] = {{-1, 0, 0}, {-1, 42, 42}, {0, 42, 42}, {50, 42, 42}, {30, 42, 30}, {30, 30, 30}};
    Level level = LevelsManager::Instance->easyLevels[1];
    for (const Case& c : cases) {
        store->setFloat("EASYLevel1TimeCompleted", c.stored < 0 ? 0 : c.stored);
        // The panel is filled directly, without playing a level, so the played time can be chosen
        // exactly. The last argument is the star count stored below.
        win().Show(level, c.played, 0, 2);
        EXPECT_FLOAT_EQ(store->getFloat("EASYLevel1TimeCompleted", -1), c.best) << c.stored << " " << c.played;
        EXPECT_TRUE(store->hasKey("EASYLevel1TimeCompleted")) << "the first win stores its time even when 0";
        EXPECT_EQ(text("text_bestTime"), GameManager::FormatToTimeString(c.best));
        EXPECT_EQ(store->getInt("EASYLevel1StarsAchieved", 0), 2);
    }
}

// Show() raises LEVEL_SESSIONS, and the pop-up opens only when the new count is exactly 2: 1
// becomes 2 and asks, while 0 and 2 become 1 and 3 and do not.
TEST_F(LevelResultsTest, OnlyTheSecondWinEverAsksForARating) {
    for (int before : {0, 1, 2}) {
        SCOPED_TRACE(before);
        store->setInt("LEVEL_SESSIONS", before);
        start();
        // Show() alone is not relied on to open the panel, so Win is made the current screen
        // first.
        GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::Win);
        win().Show(LevelsManager::Instance->easyLevels[0], 5, 100, 1);
        EXPECT_EQ(store->getInt("LEVEL_SESSIONS", 0), before + 1);
        EXPECT_EQ(current(), before + 1 == 2 ? OrvScreenName::RatingPopUp : OrvScreenName::Win);
    }
}

TEST_F(LevelResultsTest, CompletionWithinTheFailDelayShowsWinThenLoseAboveIt) {
    start();
    runUntil(1);
    gm().LevelFailed();
    EXPECT_TRUE(gm().isPaused);
    EXPECT_TRUE(gm().isLevelFailed);
    EXPECT_EQ(hapticCount(sr::HapticKind::Failure), 1);
    runUntil(1.5);
    gm().LevelCompleted();
    runUntil(1.75);
    EXPECT_EQ(current(), OrvScreenName::Win);
    runUntil(3.1);
    EXPECT_EQ(current(), OrvScreenName::Lose);
    auto& stack = GUIManager::Instance->navPanel;
    // This has to stop the test, because size() - 2 is unsigned and would wrap round on a shorter
    // stack.
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2]->name(), "Win");
    EXPECT_EQ(sr::Time::timeScale(), 0);
}

// The stored progression of 2 is an index, so the panel shows level 3, and its stored 125 s read
// as 00:02:05.
TEST_F(LevelResultsTest, FailPanelShowsTheTryAndReviveReturnsToTheLevel) {
    store->setInt("NextEASYLevel", 2);
    store->setFloat("EASYLevel2TimeCompleted", 125);
    start();
    runUntil(4);
    gm().BabyAttack();
    auto* look = gm().fpsMainCamera->get<SmoothMouseLook>();
    EXPECT_FALSE(look->enabled());
    // The failure at 4 s opens the panel 2 s later.
    runUntil(6.1);
    ASSERT_EQ(current(), OrvScreenName::Lose);
    EXPECT_EQ(sr::Time::timeScale(), 0);
    int button2 = 0;
    for (const auto& p : sr::AudioSystem::current().silent()->records()) button2 += p.clip == "click2";
    EXPECT_EQ(button2, 2) << "once from the panel, once from the failure routine";
    EXPECT_EQ(text("Lose/Box/text_levelNumber"), "3");
    EXPECT_EQ(text("Lose/Box/text_bestTime"), "00:02:05");
    EXPECT_EQ(text("Lose/Box/text_coinsGained"), "0");
    EXPECT_NEAR(gm().PlayedTime(), 4.0f, 0.1f) << "the clock stopped at the failure";
    EXPECT_EQ(text("Lose/Box/text_currentTime"), GameManager::FormatToTimeString(gm().PlayedTime()));

    // No video ready: the button does nothing.
    EXPECT_TRUE(find("Button_WatchVideoClicked")->get<sr::Button>()->press());
    frames(2);
    EXPECT_EQ(current(), OrvScreenName::Lose);

    gm().ReviveGame();
    EXPECT_FALSE(gm().isLevelFailed);
    EXPECT_FALSE(gm().isPaused);
    // Reviving refills the timer to the full level time. 80% of that is below the level time,
    // which is why the level is back at one star.
    EXPECT_EQ(gm().timer, gm().selectedLevel->levelTime);
    EXPECT_EQ(gm().AchievedStars(), 1);
    EXPECT_EQ(current(), OrvScreenName::Hud);
    EXPECT_EQ(sr::Time::timeScale(), 1);
    frames(3);
    EXPECT_TRUE(look->enabled()) << "a revived player looks around again, to dodge what failed the level";
}

// The whole revive path: a rewarded video is ready, watched to its reward, and the level goes on.
TEST_F(LevelResultsTest, WatchedVideoRevivesTheLevel) {
    // The ad network is shared state outside the scene, so it is replaced before start(), and the
    // scene's own load request reaches the scripted one.
    sr::ads::MobileAds::reset();
    auto net = std::make_shared<sr::ads::ScriptedAdNetwork>();
    sr::ads::MobileAds::setNetwork(net);
    start();
    runUntil(1.5);
    // Succeeds only if the scene has asked for a rewarded video by now; without a loaded one the
    // button would do nothing.
    ASSERT_TRUE(net->resolveLoad(sr::ads::AdKind::Rewarded, true));
    frames(2);
    gm().BabyAttack();
    runUntil(3.6);
    ASSERT_EQ(current(), OrvScreenName::Lose);
    ASSERT_TRUE(find("Button_WatchVideoClicked")->get<sr::Button>()->press());
    frames(2);
    ASSERT_TRUE(net->fireOpened());
    ASSERT_TRUE(net->fireEarnedReward());
    ASSERT_TRUE(net->fireClosed());
    frames(3);
    EXPECT_EQ(current(), OrvScreenName::Hud);
    EXPECT_FALSE(gm().isLevelFailed);
    EXPECT_EQ(gm().timer, gm().selectedLevel->levelTime);
    EXPECT_EQ(sr::Time::timeScale(), 1);
    EXPECT_TRUE(gm().fpsMainCamera->get<SmoothMouseLook>()->enabled());
    sr::ads::MobileAds::reset();
}

TEST_F(LevelResultsTest, FailPanelButtonsLeaveAtOnce) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Lose/Box/Button_RestartClicked", "GamePlay"}, Case{"Lose/Box/Button_HomeClicked", "MainMenu"}}) {
        start();
        gm().LevelFailed();
        runUntil(2.1);
        ASSERT_EQ(current(), OrvScreenName::Lose);
        ASSERT_TRUE(find(c.button)->get<sr::Button>()->press());
        // The time scale must be back at once, before the scene changes, or the next scene would
        // begin frozen.
        EXPECT_EQ(sr::Time::timeScale(), 1);
        frames(2);
        EXPECT_EQ(sr::Scene::current().name(), c.scene) << c.button;
    }
}

// The win moves NextEASYLevel from 2 to 3, yet the restart has to load the level just played and
// not the one the key names.
TEST_F(LevelResultsTest, WinPanelRestartReplaysTheSameLevel) {
    store->setInt("NextEASYLevel", 2);
    start();
    gm().LevelCompleted();
    runUntil(0.5);
    ASSERT_TRUE(find("Win/Box/Button_RestartClicked")->get<sr::Button>()->press());
    runUntil(3);
    EXPECT_TRUE(active("Environment_DesertHighway"));
    EXPECT_EQ(store->getInt("NextEASYLevel", -1), 3) << "progression has moved on all the same";
}

// After the last level, index 4, progression wraps to 0, so the next-level button leads back to
// the first level.
TEST_F(LevelResultsTest, WinPanelNextLevelPlaysWhatProgressionNames) {
    store->setInt("NextEASYLevel", 4);  // the last level
    start();
    gm().LevelCompleted();
    runUntil(0.5);
    ASSERT_EQ(current(), OrvScreenName::Win);
    EXPECT_EQ(store->getInt("NextEASYLevel", -1), 0);
    EXPECT_EQ(store->getInt("SHOW_FOOTSTEP", -1), 0);
    ASSERT_TRUE(find("Win/Box/Button_NextLevelClicked")->get<sr::Button>()->press());
    EXPECT_EQ(LevelsManager::Instance->currentSelectedLevel, LevelsManager::Instance->easyLevels[0]);
    runUntil(3);
    EXPECT_TRUE(active("Environment_CityStreet"));
}

}  // namespace
