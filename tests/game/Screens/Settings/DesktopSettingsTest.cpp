/*
 * Works the desktop page of the settings panel: key and pad bindings, window mode, interface scale
 * and mouse look. A change made on the page is checked in three places: the label, the live
 * platform state (Display, KeyBindings, Input) and the stored settings. The platform state is
 * static, so the fixture resets it around each test, and a restart resets it again while keeping
 * the save. What is still set after that can only have come from the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiScreen.h"
#include "game/State/DesktopPreferences.h"
#include "game/Screens/Menu/MenuFixture.h"

namespace menu_test {
namespace {

class DesktopSettingsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Reset before as well as after, so neither an earlier test's bindings nor this one's
        // reach the next.
        resetPlatform();
    }
    void TearDown() override {
        resetPlatform();
        MenuTest::TearDown();
    }
    static void resetPlatform() {
        sr::Display::reset();
        sr::KeyBindings::reset();
        sr::Input::reset();
    }
    // Expects the platform state and the save to be prepared already, since starting the scene is
    // what reads them. The two checks at the end make sure the desktop page has replaced the game
    // page.
    void openPage() {
        startScene("MainMenu");
        press("Main/Button_SettingClicked");
        press("Settings/Box/Button_DesktopPageClicked");
        ASSERT_TRUE(active("Settings/Box/page_Desktop"));
        ASSERT_FALSE(active("Settings/Box/page_Game"));
    }
    static std::string page(const std::string& name) { return "Settings/Box/page_Desktop/" + name; }
    static std::string prompt() { return text(page("text_KeyPrompt")); }
    // The player presses a key at the prompt; the page takes it on its next frame.
    void pressKey(const std::string& key) {
        // Pad prompts are answered through this same call, with the pad button's name in place of
        // a key's.
        sr::KeyBindings::deliverCaptured(key);
        frames(1);
    }
    // A new run on the same save.
    void restart() {
        // Without the reset the live bindings would survive in memory, and a value that was never
        // stored would still pass.
        resetPlatform();
        startScene("MainMenu");
    }
};

TEST_F(DesktopSettingsTest, AChangedBindingMovesTheActionAndIsStillThereAfterARestart) {
    openPage();
    EXPECT_EQ(text(page("Button_BindKeyClickedUse/text_Bindings4")), "E");
    press(page("Button_BindKeyClickedUse"));
    EXPECT_TRUE(sr::KeyBindings::capturing());
    EXPECT_EQ(prompt(), "Press a key for use (Esc cancels)");
    pressKey("F");
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Use), "F");
    EXPECT_EQ(sr::KeyBindings::actionOf("E"), std::nullopt) << "the old key does nothing now";
    EXPECT_EQ(text(page("Button_BindKeyClickedUse/text_Bindings4")), "F");
    EXPECT_EQ(store->getString("KEY_Use", ""), "F");

    restart();
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Use), "F");
    // An action that was not rebound keeps its default after the restart.
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::WalkForward), "W");
}

TEST_F(DesktopSettingsTest, AKeyOfAnotherActionSwapsTheTwoWithAWarning) {
    openPage();
    press(page("Button_BindKeyClickedPause"));
    pressKey("W");
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Pause), "W");
    // Pause had P and takes W from walk forward, which gets P in exchange, so no action is left
    // without a key and no key serves two.
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::WalkForward), "P");
    EXPECT_EQ(prompt(), "W was on walk forward, which now has P");
    EXPECT_EQ(store->getString("KEY_WalkForward", ""), "P");

    press(page("Button_ResetKeysClicked"));
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Pause), "P");
    // Resetting writes the default back to the store as well; otherwise the swapped W would return
    // at the next start.
    EXPECT_EQ(store->getString("KEY_Pause", ""), "P");
}

TEST_F(DesktopSettingsTest, EscapeCancelsThePromptAndAKeyThatCannotBeBoundChangesNothing) {
    openPage();
    // Escape cancels and Keypad 5 is refused, but both must end the capture, keep A and write
    // nothing to the store.
    for (const char* key : {"Escape", "Keypad 5"}) {
        SCOPED_TRACE(key);
        press(page("Button_BindKeyClickedWalkLeft"));
        pressKey(key);
        EXPECT_FALSE(sr::KeyBindings::capturing());
        EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::WalkLeft), "A");
        EXPECT_FALSE(store->hasKey("KEY_WalkLeft"));
    }
    // Keypad 5 was the last key of the loop, so its refusal is the message still showing.
    EXPECT_EQ(prompt(), "Keypad 5 cannot be bound");
    // Leaving the page with the prompt open ends it: the next key pressed is the game's again.
    press(page("Button_BindKeyClickedWalkLeft"));
    press("Settings/Box/Button_CloseClicked");
    EXPECT_FALSE(sr::KeyBindings::capturing());
}

TEST_F(DesktopSettingsTest, WindowButtonsApplyAtOnceAndAreStored) {
    std::vector<sr::WindowSettings> applied;
    sr::Display::setModes({{2560, 1440}, {1920, 1080}, {1280, 720}});
    openPage();
    // Set only after the page is open, so that whatever starting the scene applies is not counted
    // among the three presses.
    sr::Display::setApplier([&](const sr::WindowSettings& w) { applied.push_back(w); });
    EXPECT_EQ(text(page("text_WindowMode")), "Windowed");
    EXPECT_EQ(text(page("text_Resolution")), "1280 x 720");

    press(page("Button_WindowModeClicked"));
    press(page("Button_VSyncClicked"));
    press(page("Button_ResolutionClicked_Previous"));  // 1280x720 is the last mode: back to 1920x1080
    ASSERT_EQ(applied.size(), 3u);
    // The fields are fullscreen, width, height and vsync. Each press applies the whole settings,
    // so the last entry carries the results of all three.
    EXPECT_EQ(applied.back(), (sr::WindowSettings{true, 1920, 1080, false}));
    EXPECT_EQ(text(page("text_WindowMode")), "Fullscreen");
    EXPECT_EQ(text(page("text_VSync")), "Off");
    EXPECT_EQ(text(page("text_Resolution")), "1920 x 1080");
    press(page("Button_ResolutionClicked_Next"));
    EXPECT_EQ(text(page("text_Resolution")), "1280 x 720");
    // From the last of three modes the next step wraps to the first, 2560 x 1440.
    press(page("Button_ResolutionClicked_Next"));
    EXPECT_EQ(text(page("text_Resolution")), "2560 x 1440") << "the list goes round";

    // The fallbacks passed here are the opposite of the expected values, so a missing key fails
    // the check instead of passing by default.
    EXPECT_EQ(store->getInt("WINDOW_FULLSCREEN", 0), 1);
    EXPECT_EQ(store->getInt("WINDOW_VSYNC", 1), 0);
    EXPECT_EQ(store->getInt("WINDOW_WIDTH", 0), 2560);
    EXPECT_EQ(store->getInt("WINDOW_HEIGHT", 0), 1440);
    EXPECT_EQ(DesktopPreferences::window(sr::Display::modes()), (sr::WindowSettings{true, 2560, 1440, false}));
}

TEST_F(DesktopSettingsTest, UiScaleAppliesOnReleaseMouseLookAtOnceAndBothAreStored) {
    openPage();
    const sr::Rect before = find("Main/Button_PlayClicked")->get<sr::Widget>()->screenRect();
    // The scale is kept beside the rectangle because rectangles are in interface units; only their
    // product gives pixels that can be compared across a scale change.
    const float pixelsBefore = sr::UiScreen::scale();
    auto* scale = find(page("uiScaleSlider"))->get<sr::Slider>();
    const sr::Rect sliderBefore = scale->screenRect();
    // While dragged only the figure follows: the slider stays under the mouse.
    scale->slideTo(1.5f);
    EXPECT_EQ(text(page("text_UiScale")), "150 %");
    EXPECT_FLOAT_EQ(sr::Display::uiScale(), 1.0f);
    EXPECT_FALSE(store->hasKey("UI_SCALE"));
    EXPECT_EQ(scale->screenRect().min, sliderBefore.min);
    // Letting go is what applies and stores the scale. Applying it during the drag would resize
    // the page and move the slider away from the pointer.
    scale->release();
    EXPECT_FLOAT_EQ(sr::Display::uiScale(), 1.5f);
    EXPECT_FLOAT_EQ(store->getFloat("UI_SCALE", 0), 1.5f);
    EXPECT_EQ(text(page("text_UiScale")), "150 %");
    EXPECT_FLOAT_EQ(scale->value(), 1.5f);
    // At 1280x720 the main menu fills the room between the bars already: it keeps its drawn
    // size rather than running into the bars, and stays inside the window.
    const sr::Rect after = find("Main/Button_PlayClicked")->get<sr::Widget>()->screenRect();
    // Compared in pixels, to within half of one: the unit width and the scale may both change as
    // long as their product stays.
    EXPECT_NEAR(after.width() * sr::UiScreen::scale(), before.width() * pixelsBefore, 0.5f);
    EXPECT_LE(after.max.y, sr::UiScreen::size().y);

    // No release follows here: sensitivity takes effect while sliding, unlike the scale.
    find(page("sensitivitySlider"))->get<sr::Slider>()->slideTo(2.0f);
    press(page("Button_InvertLookClicked"));
    EXPECT_FLOAT_EQ(sr::Input::lookSensitivity(), 2.0f);
    EXPECT_TRUE(sr::Input::lookInverted());
    EXPECT_EQ(text(page("text_InvertLook")), "On");

    restart();
    EXPECT_FLOAT_EQ(sr::Display::uiScale(), 1.5f);
    EXPECT_FLOAT_EQ(sr::Input::lookSensitivity(), 2.0f);
    EXPECT_TRUE(sr::Input::lookInverted());
}

// The pad's buttons are bound on the same page, stored beside the keys, and a hand-edited pad
// binding falls back as a key's does; B cancels the prompt, a walking action has no pad button.
TEST_F(DesktopSettingsTest, PadButtonsAreBoundBesideTheKeysAndSurviveARestart) {
    openPage();
    EXPECT_EQ(text(page("Button_BindPadClickedUse/text_PadBindings4")), "A");
    EXPECT_EQ(text(page("text_PadBindings0")), "Left stick");
    press(page("Button_BindPadClickedUse"));
    EXPECT_TRUE(sr::KeyBindings::capturingPad());
    EXPECT_EQ(prompt(), "Press a pad button for use (B cancels)");
    pressKey("Start");
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::Use), "Start");
    // Start belonged to pause, so pause receives the A that use gave up.
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::Pause), "A") << "swapped";
    EXPECT_EQ(prompt(), "Start was on pause, which now has A");
    EXPECT_EQ(store->getString("PAD_Use", ""), "Start");
    EXPECT_EQ(store->getString("PAD_Pause", ""), "A");
    EXPECT_FALSE(store->hasKey("PAD_WalkForward"));

    press(page("Button_BindPadClickedUse"));
    pressKey("Escape");  // what the pad's B hands over
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::Use), "Start");
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Use), "E") << "a pad prompt binds no key";

    restart();
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::Use), "Start");
    store->setString("PAD_Screenshot", "Up");   // the d-pad is the focus's
    store->setString("PAD_RotateLeft", "RB");   // the other turn's button as well
    // Stored bindings are read when the scene starts, so the two edits above need another restart
    // to count.
    restart();
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::Screenshot), "Back");
    EXPECT_TRUE(sr::Log::contains("PAD_Screenshot names no pad button (\"Up\"); using Back"));
    // The repeat is reported on RotateRight and not on the edited RotateLeft: RB is already taken,
    // so the right turn gets LB, as a swap on the page would have left it.
    EXPECT_EQ(sr::KeyBindings::padButton(sr::KeyAction::RotateRight), "LB");
    EXPECT_TRUE(sr::Log::contains("PAD_RotateRight repeats the pad button RB; using LB")) << "as if swapped";
}

// A hand-edited save: the game starts with the default of whatever it cannot use, says so in
// the log, and leaves the stored value as it was.
TEST_F(DesktopSettingsTest, UnusableStoredValuesFallBackToTheirDefaults) {
    // The whole broken save is written before the scene starts, since that is when it is read and
    // the log lines appear.
    store->setString("KEY_Use", "Nonsense");
    store->setString("KEY_Pause", "W");  // the walk's key as well
    store->setInt("KEY_Screenshot", 5);   // not even text
    store->setFloat("UI_SCALE", 9.0f);
    store->setFloat("LOOK_SENSITIVITY", std::numeric_limits<float>::quiet_NaN());
    store->setInt("WINDOW_WIDTH", 99999);
    store->setInt("WINDOW_HEIGHT", 1080);
    startScene("MainMenu");
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Use), "E");
    EXPECT_TRUE(sr::Log::contains("KEY_Use names no key"));
    // Of the two actions claiming W, walk forward keeps it and pause goes back to P.
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::WalkForward), "W");
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Pause), "P");
    EXPECT_TRUE(sr::Log::contains("KEY_Pause repeats the key W"));
    EXPECT_EQ(sr::KeyBindings::key(sr::KeyAction::Screenshot), "F12");
    // A scale that is too large is held at the limit, so 9.0 gives 2.0 and not the usual 1.0. NaN
    // has no nearest limit, and the sensitivity reads 1.0.
    EXPECT_FLOAT_EQ(sr::Display::uiScale(), 2.0f);
    EXPECT_FLOAT_EQ(sr::Input::lookSensitivity(), 1.0f);
    EXPECT_EQ(store->getString("KEY_Use", ""), "Nonsense");

    // A width of 99999 fits neither mode, and the fallback is 1280 x 720, not the largest mode.
    // Width and height are replaced together, although 1080 alone would fit.
    const sr::WindowSettings w = DesktopPreferences::window({{1920, 1080}, {1280, 720}});
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 720);
    EXPECT_TRUE(sr::Log::contains("stored window size 99999x1080 does not fit the display"));
    EXPECT_EQ(DesktopPreferences::window(std::vector<sr::DisplayMode>{}).width, 99999) << "no display known: taken as stored";
}

}  // namespace
}  // namespace menu_test
