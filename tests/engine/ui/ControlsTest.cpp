/*
 * Exercises buttons, sliders and toggles both through player-style calls and through setters used
 * by code. press(), slideTo() and click() report whether they were carried out and refuse on a
 * control that is not interactable. Setters notify listeners only if the stored value changes, and
 * the WithoutNotify variants store in silence. The recorded listener calls are what the tests
 * compare, so order and count both matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace sr {
namespace {

class ControlsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panel = SceneObject::create("Panel", SceneObject::create("Canvas"));
    }
    SceneObject* panel = nullptr;
};

TEST_F(ControlsTest, ButtonRunsItsActionsInOrderOnlyWhenPressable) {
    auto* button = SceneObject::create("Button_Ok", panel)->add<Button>();
    std::string log;
    button->addListener([&] { log += "a"; });
    button->addListener([&] { log += "b"; });

    EXPECT_TRUE(button->press());
    EXPECT_EQ(log, "ab");

    // Each row breaks one condition with make and restores it with undo. The press after undo must
    // work again, which pins the refusal on that single condition and leaves the button ready for
    // the next row.
    struct Case {
        const char* what;
        std::function<void()> make, undo;
    };
    const Case refused[] = {
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"parent inactive", [&] { panel->setActive(false); }, [&] { panel->setActive(true); }},
        {"own object inactive", [&] { button->object()->setActive(false); },
         [&] { button->object()->setActive(true); }},
        {"component disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        log.clear();
        c.make();
        EXPECT_FALSE(button->press());
        EXPECT_EQ(log, "");
        c.undo();
        EXPECT_TRUE(button->press());
        EXPECT_EQ(log, "ab");
    }

    button->removeAllListeners();
    log.clear();
    EXPECT_TRUE(button->press());  // pressable, just nothing to do
    EXPECT_EQ(log, "");
}

TEST_F(ControlsTest, ButtonActionThatRewiresTheButtonAffectsOnlyTheNextPress) {
    auto* button = SceneObject::create("Button", panel)->add<Button>();
    int first = 0, second = 0;
    // This listener removes itself while running and then still uses its captures, so the callable
    // has to outlive its removal from the list. press() works through the listeners it started
    // with: both old ones run, making first 2, and the one added here waits for the next press.
    button->addListener([&] {
        ++first;
        button->removeAllListeners();
        button->addListener([&] { ++second; });
    });
    button->addListener([&] { ++first; });  // still runs on this press
    button->press();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    button->press();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(ControlsTest, SliderNotifiesOnEveryRealChangeAlsoFromCode) {
    auto* slider = SceneObject::create("Slider", panel)->add<Slider>(0.0f, 1.0f, 0.5f);
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });

    slider->setValue(0.8f);  // from code: heard
    slider->setValue(0.8f);  // unchanged: silent
    slider->setValue(7.0f);  // clamped to 1: heard once
    slider->setValue(2.0f);  // clamps to 1 again: unchanged, silent
    // The silent store still replaces the value that later calls are compared with.
    slider->setValueWithoutNotify(0.2f);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
    slider->setValue(0.2f);  // same as the silently set value: silent
    EXPECT_EQ(heard, (std::vector<float>{0.8f, 1.0f}));

    heard.clear();
    slider->setRange(0.5f, 1.0f);  // re-clamps the current 0.2 to 0.5, heard
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
}

TEST_F(ControlsTest, WholeNumberSliderRoundsAndThePlayersDragNeedsAVisibleInteractableSlider) {
    auto* slider = SceneObject::create("Slider", panel)->add<Slider>(0.0f, 10.0f, 0.0f);
    slider->setWholeNumbers(true);
    std::vector<float> heard;
    slider->addListener([&](float v) { heard.push_back(v); });
    slider->setValue(3.4f);
    // Rounding comes before the comparison with the current value: 3.4 is stored as 3, and 2.6
    // also becomes 3, so listeners hear a single change.
    slider->setValue(2.6f);  // rounds to 3: unchanged
    EXPECT_EQ(heard, (std::vector<float>{3.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);

    slider->interactable = false;
    EXPECT_FALSE(slider->slideTo(8));
    slider->interactable = true;
    // Deactivating the parent is enough to block the drag, although the slider's own flags are
    // untouched.
    panel->setActive(false);
    EXPECT_FALSE(slider->slideTo(8));
    panel->setActive(true);
    EXPECT_TRUE(slider->slideTo(8));
    // The two refused slides left no entry, so 8 appears once.
    EXPECT_EQ(heard, (std::vector<float>{3.0f, 8.0f}));
}

TEST_F(ControlsTest, ToggleNotifiesOnChangeOnly) {
    auto* toggle = SceneObject::create("Toggle", panel)->add<Toggle>(false);
    std::vector<bool> heard;
    toggle->addListener([&](bool on) { heard.push_back(on); });
    toggle->setIsOn(true);
    toggle->setIsOn(true);
    // The click flips the toggle from on to off, which accounts for the false in the recorded
    // list. The silent set back to on and the refused click add nothing.
    EXPECT_TRUE(toggle->click());
    toggle->setIsOnWithoutNotify(true);
    toggle->interactable = false;
    EXPECT_FALSE(toggle->click());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace sr
