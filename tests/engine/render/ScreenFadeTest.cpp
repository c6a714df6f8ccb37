/*
 * Animates a named value on an AnimationController and checks that a ScreenFade on the same object
 * reports it as its amount. The amount is held to 0..1 and reads 0 while the object is hidden or
 * nothing has driven it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenFade.h"

namespace sr {
namespace {

class ScreenFadeTest : public test::EngineTest {};

TEST_F(ScreenFadeTest, FollowsItsOwnControllersNamedValueWhileShown) {
    SceneObject* o = SceneObject::create("Fader");
    auto* anim = o->add<AnimationController>();
    auto* fade = o->add<ScreenFade>("fade");
    EXPECT_EQ(fade->amount(), 0.0f) << "not animated yet";

    anim->play(AnimClip{.duration = 1.0, .clock = AnimClock::Unscaled, .ease = Ease::Linear}.fade("fade", 1.0f, 0.0f));
    // Half of the one-second linear clip at 60 frames a second, hence 0.5.
    frames(30);
    EXPECT_NEAR(fade->amount(), 0.5f, 1e-4f);
    frames(30);
    EXPECT_FLOAT_EQ(fade->amount(), 1.0f);

    // Another value of the same controller is not the fade's.
    anim->setValue("alpha", 0.25f);
    anim->setValue("fade", 0.4f);
    EXPECT_FLOAT_EQ(fade->amount(), 0.4f);
    anim->setValue("fade", 3.0f);
    EXPECT_FLOAT_EQ(fade->amount(), 1.0f) << "an amount is 0..1";

    o->setActive(false);
    EXPECT_EQ(fade->amount(), 0.0f) << "a hidden fade covers nothing";
}

// The fade looks for a controller on its own object, so the same value name on another object must
// leave it at 0.
TEST_F(ScreenFadeTest, AControllerElsewhereDoesNotDriveIt) {
    SceneObject* o = SceneObject::create("Fader");
    auto* fade = o->add<ScreenFade>("fade");
    SceneObject* other = SceneObject::create("Door");
    other->add<AnimationController>()->setValue("fade", 1.0f);
    EXPECT_EQ(fade->amount(), 0.0f);
}

}  // namespace
}  // namespace sr
