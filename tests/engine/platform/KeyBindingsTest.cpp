/*
 * Tests the static, process-wide state behind the player's controls: the key and pad button
 * tables, the capture that waits for one press, the prompts, the window and UI scale settings, and
 * mouse look. Because that state outlives a test, each one starts from a reset: the fixture does
 * it for KeyBindings, while the tests that touch Input or Display do it themselves. Most tests
 * change a setting through one call and read it back through another, so later expectations build
 * on the steps before them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"

namespace sr {
namespace {

// Resetting on both sides keeps a swap made in one test from changing the keys the next one
// expects, also when a failed assertion leaves the test early.
class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { KeyBindings::reset(); }
    void TearDown() override { KeyBindings::reset(); }
};

TEST_F(KeyBindingsTest, ATakenKeyIsSwappedSoEveryActionKeepsOneKey) {
    EXPECT_EQ(KeyBindings::key(KeyAction::WalkForward), "W");
    const unsigned v = KeyBindings::version();
    // No action holds Q by default, so nobody is displaced and there is no action to report.
    EXPECT_EQ(KeyBindings::bind(KeyAction::WalkForward, "Q"), std::nullopt);
    EXPECT_EQ(KeyBindings::key(KeyAction::WalkForward), "Q");
    EXPECT_GT(KeyBindings::version(), v);

    // E belongs to Use: Use takes Q, the walk gets E.
    EXPECT_EQ(KeyBindings::bind(KeyAction::WalkForward, "E"), KeyAction::Use);
    EXPECT_EQ(KeyBindings::key(KeyAction::WalkForward), "E");
    EXPECT_EQ(KeyBindings::key(KeyAction::Use), "Q");
    // The lookup from key to action has to follow the swap as well, not just the one from action
    // to key.
    EXPECT_EQ(KeyBindings::actionOf("Q"), KeyAction::Use);

    EXPECT_EQ(KeyBindings::bind(KeyAction::Use, ""), std::nullopt) << "an empty name changes nothing";
    EXPECT_EQ(KeyBindings::key(KeyAction::Use), "Q");
    KeyBindings::resetToDefaults();
    for (std::size_t i = 0; i < KeyBindings::kActions; ++i)
        EXPECT_EQ(KeyBindings::key(static_cast<KeyAction>(i)), KeyBindings::defaultKey(static_cast<KeyAction>(i)));
}

TEST_F(KeyBindingsTest, OnlyKeysThatExistAreBindableAndEscapeNever) {
    struct Case {
        const char* name;
        bool bindable;
    };
    // Names match exactly and by case: "A" passes but "a" does not, and F1 to F12 pass while F0,
    // F13 and the zero-padded F01 do not.
    for (const Case& c : {Case{"A", true}, Case{"7", true}, Case{"F1", true}, Case{"F12", true}, Case{"Left Shift", true},
                          Case{"Space", true}, Case{"Up", true}, Case{"Escape", false}, Case{"F13", false}, Case{"F0", false},
                          Case{"F01", false}, Case{"a", false}, Case{"", false}, Case{"Nonsense", false},
                          Case{"Keypad 5", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyBindings::isBindable(c.name), c.bindable);
    }
}

TEST_F(KeyBindingsTest, TheCaptureHandsOverOneKeyAndOnlyWhileAsked) {
    // A key that arrives with no capture open is dropped, not kept for a later take.
    KeyBindings::deliverCaptured("Q");
    EXPECT_EQ(KeyBindings::takeCaptured(), std::nullopt) << "not asked for";
    KeyBindings::beginCapture();
    EXPECT_TRUE(KeyBindings::capturing());
    KeyBindings::deliverCaptured("Q");
    EXPECT_FALSE(KeyBindings::capturing());
    // The first delivery closed the capture, so R comes too late and must not replace Q.
    KeyBindings::deliverCaptured("R");
    EXPECT_EQ(KeyBindings::takeCaptured(), "Q");
    // Taking the key empties the slot.
    EXPECT_EQ(KeyBindings::takeCaptured(), std::nullopt);
}

// The pad's table beside the keys': its own swaps, buttons only for actions a button can do.
TEST_F(KeyBindingsTest, PadButtonsSwapLikeKeysAndWalkingHasNone) {
    EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), "A");
    EXPECT_EQ(KeyBindings::padButton(KeyAction::WalkForward), "");
    EXPECT_EQ(KeyBindings::actionOfPadButton(""), std::nullopt) << "walking's empty button is no button";
    const unsigned v = KeyBindings::version();
    // Start belongs to Pause: Pause takes A, Use gets Start; the keys stay as they were.
    EXPECT_EQ(KeyBindings::bindPadButton(KeyAction::Use, "Start"), KeyAction::Pause);
    EXPECT_EQ(KeyBindings::padButton(KeyAction::Use), "Start");
    EXPECT_EQ(KeyBindings::padButton(KeyAction::Pause), "A");
    EXPECT_EQ(KeyBindings::key(KeyAction::Use), "E");
    EXPECT_GT(KeyBindings::version(), v);

    struct Case {
        KeyAction action;
        const char* button;
        bool bindable;
    };
    // The rows share one table and build on each other: the first leaves Use on X, so the refused
    // B, Up, empty and "a" rows must all find X still there.
    for (const Case& c : {Case{KeyAction::Use, "X", true}, Case{KeyAction::RotateLeft, "LS", true},
                          Case{KeyAction::Screenshot, "Back", true}, Case{KeyAction::Use, "B", false},
                          Case{KeyAction::Use, "Up", false}, Case{KeyAction::Use, "", false},
                          Case{KeyAction::Use, "a", false}, Case{KeyAction::WalkForward, "Y", false}}) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(KeyBindings::isPadBindable(c.action, c.button), c.bindable);
        // Read afresh for each row and held as a copy, so the bind below cannot alter what a
        // refused row is compared with.
        const std::string before = KeyBindings::padButton(c.action);
        KeyBindings::bindPadButton(c.action, c.button);
        EXPECT_EQ(KeyBindings::padButton(c.action), c.bindable ? std::string(c.button) : before);
    }
    KeyBindings::resetToDefaults();
    for (std::size_t i = 0; i < KeyBindings::kActions; ++i)
        EXPECT_EQ(KeyBindings::padButton(static_cast<KeyAction>(i)), KeyBindings::defaultPadButton(static_cast<KeyAction>(i)));
}

// A prompt names what the player holds: the pad's button after a pad was used, else the key.
TEST_F(KeyBindingsTest, PromptsFollowTheDeviceUsedLast) {
    // The last used device belongs to Input, which the fixture does not reset.
    Input::reset();
    struct Case {
        InputDevice device;
        KeyAction action;
        const char* prompt;
    };
    // Walking has no pad button, so its prompt stays W even on a pad; touch shows the key too.
    for (const Case& c : {Case{InputDevice::KeyboardMouse, KeyAction::Use, "E"}, Case{InputDevice::Pad, KeyAction::Use, "A"},
                          Case{InputDevice::Pad, KeyAction::WalkForward, "W"}, Case{InputDevice::Touch, KeyAction::Pause, "P"}}) {
        Input::setLastDevice(c.device);
        EXPECT_EQ(KeyBindings::prompt(c.action), c.prompt);
    }
    Input::reset();
}

// A pad capture hands over a button as a key capture does, and says it is one.
TEST_F(KeyBindingsTest, APadCaptureIsACaptureThatSaysSo) {
    KeyBindings::beginCapture(true);
    EXPECT_TRUE(KeyBindings::capturing());
    EXPECT_TRUE(KeyBindings::capturingPad());
    KeyBindings::deliverCaptured("Y");
    EXPECT_FALSE(KeyBindings::capturingPad());
    EXPECT_EQ(KeyBindings::takeCaptured(), "Y");
    // Without the argument the capture is for a key, and nothing of the earlier pad capture may
    // linger.
    KeyBindings::beginCapture();
    EXPECT_FALSE(KeyBindings::capturingPad());
}

TEST(DisplayTest, UiScaleStaysInItsRangeAndTheApplierHearsEveryChange) {
    Display::reset();
    // Requests are limited to 0.75 through 2.0. The 2.0 expected after NaN is also what the row
    // before it left, so the order of the rows matters. Only the first row spells out std::pair,
    // as the list's type is deduced from it.
    for (auto [asked, got] : {std::pair{1.5f, 1.5f}, {0.1f, 0.75f}, {9.0f, 2.0f}, {std::nanf(""), 2.0f}}) {
        Display::setUiScale(asked);
        EXPECT_FLOAT_EQ(Display::uiScale(), got);
    }
    std::vector<WindowSettings> applied;
    // The lambda refers to the local vector, so it must not be called after this test returns.
    Display::setApplier([&](const WindowSettings& w) { applied.push_back(w); });
    Display::apply({true, 1920, 1080, false});
    // Fatal on purpose: the next line indexes the vector, which would be out of bounds if the
    // applier had not been called.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied[0].fullscreen);
    EXPECT_EQ(Display::window().width, 1920);
    Display::reset();
    EXPECT_FLOAT_EQ(Display::uiScale(), 1.0f);
}

TEST(MouseLookTest, FollowsSensitivityAndInvert) {
    Input::reset();
    Input::setLookSensitivity(2.0f);
    Input::addMouseLook({1, 1});
    EXPECT_EQ(Input::lookInput(), glm::vec2(2, 2));
    // Begins a new frame so the first movement's (2, 2) is not in the next reading; both together
    // would give (4, 0).
    Input::beginFrame();
    Input::setLookInverted(true);
    Input::addMouseLook({1, 1});
    // Inverting flips only the vertical axis; the sensitivity of 2 still scales both.
    EXPECT_EQ(Input::lookInput(), glm::vec2(2, -2));
    // Too high a sensitivity is cut to 5, not refused, which would have left 2.
    Input::setLookSensitivity(100.0f);
    EXPECT_FLOAT_EQ(Input::lookSensitivity(), 5.0f);
    Input::reset();
    EXPECT_FLOAT_EQ(Input::lookSensitivity(), 1.0f);
    EXPECT_FALSE(Input::lookInverted());
}

}  // namespace
}  // namespace sr
