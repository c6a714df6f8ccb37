/*
 * Drives an AnimationController on a small door scene frame by frame and checks what its clips do
 * to transforms, named values and end actions. Tests start a clip directly, by a flag or by a
 * trigger, step time with frames(), then read the scene back. The counts rest on a default step of
 * 1/60 s, so a 0.5 s clip takes 30 frames. End frames are compared as plain numbers, which needs a
 * frame count that starts at zero in each test.
 */
#include <cmath>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Time.h"

namespace sr::test {
namespace {

// A door object with a sliding leaf, opened and closed by the flag "Open".
class Anim : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        door = SceneObject::create("Door");
        leaf = SceneObject::create("Leaf", door);
        anim = door->add<AnimationController>();
        // The first clip runs when the flag turns true, the second when it turns false. Neither
        // gives a start position, so each slides from wherever the leaf is at that moment.
        anim->setFlagClips("Open", AnimClip{.name = "open", .duration = 0.5}.move("Leaf", {1.5f, 0, 0}).then([this] { ++opened; }),
                           AnimClip{.name = "close", .duration = 0.5}.move("Leaf", {0, 0, 0}).then([this] { ++closed; }));
    }
    float leafX() const { return leaf->transform().localPosition().x; }

    SceneObject* door = nullptr;
    SceneObject* leaf = nullptr;
    AnimationController* anim = nullptr;
    int opened = 0, closed = 0;
};

TEST_F(Anim, FlagOpensAndClosesTheTarget) {
    anim->setBool("Open", true);
    EXPECT_TRUE(anim->getBool("Open"));
    EXPECT_EQ(anim->currentClip(), "open");
    frames(15);
    EXPECT_NEAR(leafX(), 0.75f, 1e-4f);  // half way, eased in and out symmetrically
    frames(15);
    EXPECT_NEAR(leafX(), 1.5f, 1e-6f);
    EXPECT_FALSE(anim->isPlaying());

    anim->setBool("Open", true);  // no change, no replay
    EXPECT_FALSE(anim->isPlaying());

    anim->setBool("Open", false);
    frames(30);
    EXPECT_NEAR(leafX(), 0.0f, 1e-6f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(Anim, ClosingMidwayStartsWhereTheDoorStands) {
    anim->setBool("Open", true);
    frames(15);
    anim->setBool("Open", false);
    EXPECT_NEAR(leafX(), 0.75f, 1e-4f);  // no jump
    frames(1);
    // Even a linear slide would cover only 0.75 / 30 = 0.025 in one frame, so a value between 0.7
    // and 0.75 shows motion without a jump.
    EXPECT_LT(leafX(), 0.75f);
    EXPECT_GT(leafX(), 0.7f);
    // The closing clip takes its full 0.5 s although only half the way is left: 1 + 29 = 30
    // frames.
    frames(29);
    EXPECT_NEAR(leafX(), 0.0f, 1e-6f);
    EXPECT_EQ(opened, 0);  // cut short: its end action never runs
    EXPECT_EQ(closed, 1);
}

// Except for the zero-length case, frames is duration / dt, for example 0.3 * 60 = 18. Summed
// steps can land a hair beside the duration, yet the clip must end on that very frame, neither one
// early nor one late.
struct EndCase {
    double duration, dt;
    int frames;  // complete after exactly this many frames
};

class AnimEnd : public Anim, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnimEnd, EndActionRunsOnceOnTheLastFrame) {
    auto c = GetParam();
    int ends = 0;
    long endFrame = -1;
    anim->play(AnimClip{.duration = c.duration}.move("Leaf", {0, 2, 0}).then([&] {
        ++ends;
        endFrame = Time::frameCount();
    }));
    // For the zero-length case this runs no frames at all, so the checks below also show that
    // play() itself neither ends the clip nor calls its end action.
    frames(c.frames - 1, c.dt);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(anim->isPlaying());
    frames(1, c.dt);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endFrame, c.frames);
    EXPECT_FLOAT_EQ(leaf->transform().localPosition().y, 2.0f);
    frames(100, c.dt);
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimEnd,
                         ::testing::Values(EndCase{0.5, 1.0 / 60, 30}, EndCase{0.5, 1.0 / 30, 15}, EndCase{1.0, 0.02, 50},
                                           EndCase{0.3, 1.0 / 60, 18}, EndCase{0.0, 1.0 / 60, 1}));

// A clip started from a frame callback counts its time from that frame, whatever the order of
// the callbacks.
class OpensOnFrame : public Behaviour {
public:
    AnimationController* target = nullptr;
    long at = 0;
    void onFrame() override {
        if (Time::frameCount() == at) target->setBool("Open", true);
    }
};

TEST_F(Anim, ClipStartedDuringAFrameCountsFromThatFrame) {
    auto* opener = SceneObject::create("Opener")->add<OpensOnFrame>();
    opener->target = anim;
    opener->at = 5;
    long endFrame = -1;
    // Replaces the clips the fixture bound to "Open", so only this end action reports the frame.
    anim->setFlagClips("Open", AnimClip{.duration = 0.5}.move("Leaf", {1, 0, 0}).then([&] { endFrame = Time::frameCount(); }));
    frames(60);
    // Started in frame 5, the clip needs 30 more frames: 5 + 30 = 35. Counting the starting frame
    // as well would give 34.
    EXPECT_EQ(endFrame, 35);
}

TEST_F(Anim, TriggerIsUsedUpByItsClip) {
    int runs = 0;
    // fade() takes the end value before the start value, so alpha rises from 0 to 1.
    anim->setTriggerClip("start", AnimClip{.duration = 1.0, .clock = AnimClock::Unscaled, .ease = Ease::Linear}
                                      .fade("alpha", 1.0f, 0.0f)
                                      .then([&] { ++runs; }));
    anim->setTrigger("start");
    // The bound clip uses the trigger up inside setTrigger(), and the start value is already
    // readable before a frame has run.
    EXPECT_FALSE(anim->isTriggerSet("start"));
    EXPECT_FLOAT_EQ(anim->value("alpha"), 0.0f);
    frames(30);
    EXPECT_NEAR(anim->value("alpha"), 0.5f, 1e-6f);
    frames(30);
    EXPECT_FLOAT_EQ(anim->value("alpha"), 1.0f);
    // A further second would be enough for a second run if the trigger were still set.
    frames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Anim, TriggerWithoutClipWaitsUntilBoundOrReset) {
    int gestures = 0;
    anim->setTrigger("MakeOffer");
    EXPECT_TRUE(anim->isTriggerSet("MakeOffer"));
    // Binding a clip to a trigger that is already waiting starts it at once, without another
    // setTrigger().
    anim->setTriggerClip("MakeOffer", AnimClip{.duration = 0.2}.turn("Leaf", {0, 30, 0}).then([&] { ++gestures; }));
    EXPECT_FALSE(anim->isTriggerSet("MakeOffer"));
    EXPECT_TRUE(anim->isPlaying());
    frames(12);
    EXPECT_EQ(gestures, 1);

    anim->setTrigger("Wave");
    anim->resetTrigger("Wave");
    // The reset took the waiting trigger away, so this binding finds nothing to start and the
    // count stays at 1.
    anim->setTriggerClip("Wave", AnimClip{.duration = 0.2}.then([&] { ++gestures; }));
    EXPECT_FALSE(anim->isPlaying());
    frames(20);
    EXPECT_EQ(gestures, 1);
}

struct ScaleCase {
    AnimClock clock;
    double timeScale;
    int framesToComplete;  // -1: never within 200 frames
};

class AnimTimeScale : public Anim, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(AnimTimeScale, GameClipsFollowTheScaleUnscaledOnesDoNot) {
    auto c = GetParam();
    Time::setTimeScale(c.timeScale);
    // Stays -1 when the end action does not run, which is the value the frozen game clock case
    // expects.
    long endFrame = -1;
    anim->play(AnimClip{.duration = 0.5, .clock = c.clock}.fade("alpha", 1, 0).then([&] { endFrame = Time::frameCount(); }));
    frames(200);
    EXPECT_EQ(endFrame, c.framesToComplete);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimTimeScale,
                         ::testing::Values(ScaleCase{AnimClock::Game, 1.0, 30}, ScaleCase{AnimClock::Game, 0.5, 60},
                                           ScaleCase{AnimClock::Game, 0.0, -1}, ScaleCase{AnimClock::Unscaled, 0.0, 30},
                                           ScaleCase{AnimClock::Unscaled, 2.0, 30}));

TEST_F(Anim, TurnTakesTheShortWayAndScaleAndMoveShareAClip) {
    leaf->transform().setLocalEulerAngles({0, 350, 0});
    // An empty target name means the controller's own object, so the last move shifts the door
    // while the other two channels change the leaf.
    anim->play(AnimClip{.duration = 0.5, .ease = Ease::Linear}.turn("Leaf", {0, 10, 0}).scale("Leaf", {2, 2, 2}).move("", {0, 0, 4}));
    frames(15);
    float y = leaf->transform().localEulerAngles().y;
    // Half of the 20 degree turn from 350 to 10 lands on 0, which may read back as slightly above
    // 0 or slightly below 360.
    EXPECT_TRUE(y < 1e-2f || y > 360 - 1e-2f) << y;  // through 0, not through 180
    EXPECT_NEAR(leaf->transform().localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(door->transform().localPosition().z, 2.0f, 1e-5f);
    frames(15);
    EXPECT_NEAR(leaf->transform().localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(Anim, LoopingClipRunsItsActionEachCycleAndNeverCompletes) {
    int cycles = 0;
    // The third argument of move() fixes the start at zero, so each cycle begins there and not
    // where the last one ended.
    anim->play(AnimClip{.duration = 0.25, .ease = Ease::Linear, .loop = true}.move("Leaf", {1, 0, 0}, glm::vec3(0)).then([&] { ++cycles; }));
    frames(60);
    EXPECT_EQ(cycles, 4);
    EXPECT_TRUE(anim->isPlaying());
    frames(5);
    // 60 frames made four whole cycles of 15, so five more stand a third of the way into the
    // fifth.
    EXPECT_NEAR(leafX(), 5.0f / 15, 1e-4f);
}

TEST_F(Anim, EndActionMayStartTheNextClip) {
    anim->setTriggerClip("second", AnimClip{.name = "second", .duration = 0.5}.move("Leaf", {0, 0, 3}));
    // This end action calls back into the controller while the first clip is finishing, so that
    // finish must not clear the clip started here.
    anim->play(AnimClip{.name = "first", .duration = 0.5}.move("Leaf", {1, 0, 0}).then([this] { anim->setTrigger("second"); }));
    frames(30);
    EXPECT_EQ(anim->currentClip(), "second");
    EXPECT_NEAR(leaf->transform().localPosition().z, 0.0f, 1e-6f);  // starts now, counts from this frame
    frames(30);
    EXPECT_NEAR(leaf->transform().localPosition().z, 3.0f, 1e-6f);
}

TEST_F(Anim, HiddenControllerHoldsItsClip) {
    anim->setBool("Open", true);
    frames(15);
    // Time spent inactive does not count for the clip: 15 frames before and 15 after still make up
    // its 30.
    door->setActive(false);
    frames(60);
    EXPECT_NEAR(leafX(), 0.75f, 1e-4f);
    door->setActive(true);
    frames(15);
    EXPECT_NEAR(leafX(), 1.5f, 1e-6f);
    EXPECT_EQ(opened, 1);
}

TEST_F(Anim, MissingTargetIsReportedAndOtherChannelsStillPlay) {
    anim->play(AnimClip{.name = "broken", .duration = 0.5}.move("NoSuchChild", {1, 0, 0}).fade("alpha", 1, 0));
    // The missing name is logged by play() itself, before a frame has run.
    EXPECT_TRUE(Log::contains("NoSuchChild"));
    frames(30);
    EXPECT_FLOAT_EQ(anim->value("alpha"), 1.0f);
}

}  // namespace
}  // namespace sr::test
