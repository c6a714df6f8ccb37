/*
 * Checks what Escape, closing the window and losing focus do in the menu and in gameplay. Input is
 * fed in as key states and application calls, and the result is read from the current screen, the
 * pause flag and the quit request. Key state and application state are shared statics, so tests
 * reset them where an earlier value would leak into the next step.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/Showroom/GameManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class DesktopControlsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Key state outlives a test, so a key left down by an earlier one must not reach this one.
        sr::Input::reset();
    }
    void TearDown() override {
        sr::Input::reset();
        MenuTest::TearDown();
    }
    // One press of Escape, read by the frame it falls in.
    void escape() {
        // Each half begins a new input frame before setting the key, so the press and the release
        // are read in separate frames. Releasing it lets the next call count as a fresh press.
        sr::Input::beginFrame();
        sr::Input::setKey(sr::Key::Escape, true);
        frames(1);
        sr::Input::beginFrame();
        sr::Input::setKey(sr::Key::Escape, false);
        frames(1);
    }
};

TEST_F(DesktopControlsTest, EscapeIsBackOnEveryMenuPanelAndAsksBeforeLeavingTheMain) {
    startScene("MainMenu");
    struct Case {
        const char* opener;  // empty: straight from the main panel
        OrvScreenName open;
    };
    for (const Case& c : {Case{"Main/Button_SettingClicked", OrvScreenName::Settings}, Case{"Main/Button_StoreClicked", OrvScreenName::Store},
                          Case{"Main/Button_PrivacyPolicyClicked", OrvScreenName::PrivacyPolicy},
                          Case{"TopBar/Button_AvatarClicked", OrvScreenName::Avatar}}) {
        SCOPED_TRACE(c.opener);
        press(c.opener);
        ASSERT_EQ(current(), c.open);
        escape();
        EXPECT_EQ(current(), OrvScreenName::Main);
    }
    // With the main panel on top there is nothing to go back to, so Escape opens the exit
    // question.
    escape();
    EXPECT_EQ(current(), OrvScreenName::Exit);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Main) << "Escape on the question is no";
    EXPECT_FALSE(sr::Application::quitRequested());
}

TEST_F(DesktopControlsTest, EscapeInGameplayPausesAndResumes) {
    startScene("GamePlay");
    frames(30);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Pause);
    EXPECT_TRUE(GameManager::Instance->isPaused);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Hud);
    EXPECT_FALSE(GameManager::Instance->isPaused);
}

TEST_F(DesktopControlsTest, EscapeOnTheConnectionPanelOnlyRetries) {
    startScene("GamePlay");
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::InternetCheck);
    // While the network is unreachable the retry fails and the panel stays; once it is reachable,
    // the same key closes it.
    sr::Application::setReachabilityOverride(sr::Reachability::NotReachable);
    escape();
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);
    sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Hud);
}

TEST_F(DesktopControlsTest, ClosingTheWindowAsksOnTheMenuAndQuitsAtOnceInGameplay) {
    startScene("MainMenu");
    // True means the game has handled the request and the window stays open; false lets the close
    // go ahead.
    EXPECT_TRUE(sr::Application::requestClose()) << "taken: the question is asked";
    EXPECT_EQ(current(), OrvScreenName::Exit);
    EXPECT_FALSE(sr::Application::quitRequested());
    EXPECT_FALSE(sr::Application::requestClose()) << "a second close while asking means it";
    EXPECT_TRUE(sr::Application::quitRequested());

    // Clears the quit request left by the first half, which would otherwise satisfy the last check
    // by itself.
    sr::Application::reset();
    sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
    startScene("GamePlay");
    EXPECT_FALSE(sr::Application::requestClose());
    EXPECT_TRUE(sr::Application::quitRequested());
}

TEST_F(DesktopControlsTest, LosingFocusInGameplayOpensThePauseOnceAndNothingOnTheMenu) {
    startScene("MainMenu");
    sr::Application::focusLost();
    EXPECT_EQ(current(), OrvScreenName::Main);

    ASSERT_TRUE(game::startRun(*engine, "GamePlay"));
    frames(30);
    // Clears the recorded calls and readies an interstitial, so the single one counted below
    // belongs to the focus loss.
    serveAds();
    sr::Application::focusLost();
    EXPECT_EQ(current(), OrvScreenName::Pause);
    EXPECT_TRUE(GameManager::Instance->isPaused);
    EXPECT_EQ(count("ShowInterstitial"), 1);
    sr::Application::focusLost();  // already paused: nothing more
    // The HUD and one pause panel; a second pause would make it three.
    EXPECT_EQ(stackSize(), 2u);
}

}  // namespace
}  // namespace menu_test
