/*
 * Sends key presses, window closes and focus losses to the running menu and gameplay scenes, then
 * checks which screen is current, whether the game is paused and whether quitting was requested.
 * Tests start a scene, act through the fixture's helpers or the static platform classes, and read
 * the result back with current(). Input, application state and key bindings are static, so what
 * one step sets stays for the next until it is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"
#include "game/Showroom/GameManager.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class DesktopControlsTest : public MenuTest {
protected:
    // Input is cleared after the base set-up and again before the base tear-down, so key and
    // device state set by one test does not reach the next.
    void SetUp() override {
        MenuTest::SetUp();
        sr::Input::reset();
    }
    void TearDown() override {
        sr::Input::reset();
        MenuTest::TearDown();
    }
    void tap(sr::Key key) { tapKey(key); }
    void escape() { tap(sr::Key::Escape); }
};

TEST_F(DesktopControlsTest, EscapeIsBackOnEveryMenuPanelAndAsksBeforeLeavingTheMain) {
    startScene("MainMenu");
    struct Case {
        const char* opener;  // empty: straight from the main panel
        OrvScreenName open;
    };
    // Each pass starts and ends on the main panel, so the cases chain without restarting the
    // scene. The ASSERT matters: if a panel failed to open, Escape would act on the main panel
    // instead and blur the cause.
    for (const Case& c : {Case{"Main/Button_SettingClicked", OrvScreenName::Settings}, Case{"Main/Button_StoreClicked", OrvScreenName::Store},
                          Case{"Main/Button_PrivacyPolicyClicked", OrvScreenName::PrivacyPolicy},
                          Case{"TopBar/Button_AvatarClicked", OrvScreenName::Avatar}}) {
        SCOPED_TRACE(c.opener);
        press(c.opener);
        ASSERT_EQ(current(), c.open);
        escape();
        EXPECT_EQ(current(), OrvScreenName::Main);
    }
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
    // The override replaces the machine's real connection, so the same key press can be tried
    // first without a network, where the panel stays, and then with one, where the HUD returns.
    sr::Application::setReachabilityOverride(sr::Reachability::NotReachable);
    escape();
    EXPECT_EQ(current(), OrvScreenName::InternetCheck);
    sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Hud);
}

TEST_F(DesktopControlsTest, ClosingTheWindowAsksOnTheMenuAndQuitsAtOnceInGameplay) {
    startScene("MainMenu");
    EXPECT_TRUE(sr::Application::requestClose()) << "taken: the question is asked";
    EXPECT_EQ(current(), OrvScreenName::Exit);
    EXPECT_FALSE(sr::Application::quitRequested());
    // The return value tells whether the game took the close over: true leaves the application
    // running with the question open, false goes together with a quit request.
    EXPECT_FALSE(sr::Application::requestClose()) << "a second close while asking means it";
    EXPECT_TRUE(sr::Application::quitRequested());

    // The menu half leaves the quit request set; unless it is cleared, the last check would pass
    // whatever gameplay did.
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
    serveAds();
    sr::Application::focusLost();
    EXPECT_EQ(current(), OrvScreenName::Pause);
    EXPECT_TRUE(GameManager::Instance->isPaused);
    EXPECT_EQ(count("ShowInterstitial"), 1);
    sr::Application::focusLost();  // already paused: nothing more
    // Two entries are the HUD and the pause over it; a second pause pushed on top would make
    // three.
    EXPECT_EQ(stackSize(), 2u);
}

// The controls page lists what is bound when it opens; F1 opens and closes it on the menu, and
// the pause panel has a way to it that Escape comes back from.
TEST_F(DesktopControlsTest, F1AndThePausePanelOpenTheControlsPageWithTheBindingsOfNow) {
    startScene("MainMenu");
    // Rebound after the run start put the stored bindings into effect.
    sr::KeyBindings::bind(sr::KeyAction::Use, "Q");
    sr::KeyBindings::bindPadButton(sr::KeyAction::Use, "X");
    tap(sr::Key::F1);
    ASSERT_EQ(current(), OrvScreenName::Controls);
    struct Row {
        const char* label;
        const char* text;
    };
    // Key and pad labels share a row number: row 3 is Use, so it must show the Q and X bound
    // above, while the other rows were not rebound here.
    for (const Row& r : {Row{"text_Key0", "W A S D"}, Row{"text_Pad0", "Left stick"}, Row{"text_Key3", "Q"},
                         Row{"text_Pad3", "X"}, Row{"text_Key4", "Z X"}, Row{"text_Pad4", "LB RB"}, Row{"text_Key9", "F1"}})
        EXPECT_EQ(text(std::string("Controls/Box/") + r.label), r.text) << r.label;
    tap(sr::Key::F1);
    EXPECT_EQ(current(), OrvScreenName::Main);

    startScene("GamePlay");
    frames(30);
    escape();
    ASSERT_EQ(current(), OrvScreenName::Pause);
    press("Pause/Box/Button_ControlsClicked");
    EXPECT_EQ(current(), OrvScreenName::Controls);
    escape();
    EXPECT_EQ(current(), OrvScreenName::Pause);
    // Bindings outlive the scene, so Q and X would otherwise stay bound for later tests.
    sr::KeyBindings::reset();
}

// The on-screen stick is a touch control: not drawn for keys, mouse or pad.
TEST_F(DesktopControlsTest, TheOnScreenStickShowsOnlyWhereTouchIsUsed) {
    startScene("GamePlay");
    frames(30);
    struct Case {
        sr::InputDevice device;
        bool touchScreen;
        bool shown;
    };
    // Either condition is enough: a last device of Touch shows the stick without the touch screen
    // flag, and a pad shows it only when that flag is set.
    for (const Case& c : {Case{sr::InputDevice::KeyboardMouse, false, false}, Case{sr::InputDevice::Touch, false, true},
                          Case{sr::InputDevice::Pad, false, false}, Case{sr::InputDevice::Pad, true, true}}) {
        sr::Input::setLastDevice(c.device);
        sr::Input::setTouchScreen(c.touchScreen);
        // The HUD gets one frame to take up the new device before its stick is read.
        frames(1);
        EXPECT_EQ(active("Hud/JoystickBase"), c.shown) << static_cast<int>(c.device) << " " << c.touchScreen;
    }
}

}  // namespace
}  // namespace menu_test
