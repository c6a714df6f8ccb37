/*
 * Presses the real buttons of the pause panel and of the exit question, and checks the current
 * screen, panel stack, pause flag, clock, audio and loaded scene. Each fixture starts its scene
 * first, then the tests reach buttons by path. The ad recorder keeps one growing list of calls, so
 * a test empties it before the step whose calls it compares.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/Showroom/GameManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class PauseTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startScene("GamePlay");
        frames(30);  // past the controller's first 0.4 s
        // The thirty frames may have added ad calls of their own; the exact list compared after
        // the pause press must start empty.
        recorder->calls.clear();
    }
};

TEST_F(PauseTest, ThePauseButtonShowsTheRectangleAndAnInterstitialAndResumePopsExactlyThePause) {
    press("Hud/Button_PauseClicked");
    EXPECT_EQ(current(), OrvScreenName::Pause);
    EXPECT_TRUE(GameManager::Instance->isPaused);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"HideBanner", "ShowRectangle", "ShowInterstitial"}));
    EXPECT_EQ(stackSize(), 2u);

    // Clock and audio are stopped by hand here, so the checks below pass only if resuming restores
    // both.
    sr::Time::setTimeScale(0);
    sr::AudioSystem::current().setPaused(true);
    recorder->calls.clear();
    press("Pause/Box/Button_ResumeClicked");
    EXPECT_EQ(current(), OrvScreenName::Hud);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(GameManager::Instance->isPaused);
    EXPECT_EQ(sr::Time::timeScale(), 1.0);
    EXPECT_FALSE(sr::AudioSystem::current().paused());
    EXPECT_EQ(recorder->calls.front(), "HideRectangle");
}

TEST_F(PauseTest, RestartReloadsTheGameplayAndHomeLoadsTheMainMenu) {
    struct Case {
        const char* button;
        const char* scene;
        int interstitials;
    };
    for (const Case& c : {Case{"Pause/Box/Button_RestartClicked", "GamePlay", 0}, Case{"Pause/Box/Button_HomeClicked", "MainMenu", 1}}) {
        SCOPED_TRACE(c.button);
        // In this order the branch is not entered, since restart leaves GamePlay loaded; it serves
        // a case placed after the home one.
        if (sr::Scene::current().name() != "GamePlay") {
            ASSERT_TRUE(game::startRun(*engine, "GamePlay"));
            frames(30);
        }
        // A reference, not a raw pointer: the new controller may be allocated where the old one was.
        const sr::Ref<GameManager> before = GameManager::Instance;
        press("Hud/Button_PauseClicked");
        // Pausing has just used an interstitial, so the queue and the last-shown time are set
        // again before counting what the button asks for.
        armInterstitial();
        recorder->calls.clear();
        press(c.button);
        EXPECT_EQ(count("ShowInterstitial"), c.interstitials);
        // The ad is counted straight after the press, the scene one frame later.
        frames(1);
        EXPECT_EQ(sr::Scene::current().name(), c.scene);
        EXPECT_FALSE(before) << "not the old controller: it went with its scene";
        EXPECT_EQ(GUIManager::Instance->navPanel.size(), 1u) << "the new scene starts from its first panel";
    }
}

class ExitTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startScene("MainMenu");
    }
};

TEST_F(ExitTest, TheExitQuestionSwapsInTheRectangleAndNoGoesBack) {
    press("TopBar/buttonBack");
    ASSERT_EQ(current(), OrvScreenName::Exit);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"HideBanner", "ShowRectangle", "ShowInterstitial"}));
    recorder->calls.clear();
    press("Exit/Box/Button_NoClicked");
    EXPECT_EQ(current(), OrvScreenName::Main);
    EXPECT_EQ(recorder->calls.front(), "HideRectangle");
    EXPECT_FALSE(sr::Application::quitRequested());
    press("TopBar/buttonBack");
    press("Exit/Box/Button_YesClicked");
    EXPECT_TRUE(sr::Application::quitRequested());
}

}  // namespace
}  // namespace menu_test
