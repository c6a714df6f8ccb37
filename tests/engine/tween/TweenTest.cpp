/*
 * Drives tweens frame by frame through the engine fixture and checks what they leave in labels,
 * transforms and UI rects. Sixty frames make one second, so a duration of 0.25 s is 15 frames. A
 * tween runs on real time or on game time, and TweenSystem counts it as running until it
 * completes, is killed or loses its target. The last tests call the easing curves directly,
 * without running a frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
// tweeny needs the fixed-width integer types declared before its headers.
#include <tweeny/tweeny.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace sr {
namespace {

// Drops the thousands separators, so "52,500" reads as 52500. A text without a digit makes
// std::stoll throw, which fails the test.
std::int64_t number(const std::string& text) {
    std::string digits;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-') digits += c;
    return std::stoll(digits);
}

class TweenTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NumberFormat::overrideSeparator(",");  // independent of the machine's locale
        label = SceneObject::create("text_totalCash", SceneObject::create("Canvas"))->add<TextLabel>();
    }
    void TearDown() override {
        // The override is static state that would outlast this test, so it is taken back here.
        NumberFormat::overrideSeparator(std::nullopt);
        EngineTest::TearDown();
    }
    // Belongs to its scene object: once a test destroys that object, the pointer must not be used
    // again.
    TextLabel* label = nullptr;
};

class TweenCountTest : public TweenTest, public ::testing::WithParamInterface<double> {};

// The parameter is the time scale. The count asks for real time, so scales of 1, 0 and 0.25 must
// all give the same run.
TEST_P(TweenCountTest, CountsUpInOneSecondOfRealTimeAndEndsOnTheTarget) {
    Time::setTimeScale(GetParam());
    frames(3);
    bool done = false;
    Tween::count(label, 50000, 52500, 1.0, true, [&] { done = true; });

    std::vector<std::int64_t> seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        seen.push_back(number(label->text));
        // After 59 frames 1/60 s is still to go; the completion belongs to the 60th.
        if (i < 59) {
            EXPECT_FALSE(done) << "frame " << i;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text, "52,500");
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);
    // Index 29 is the 30th frame, 0.5 s in. A value strictly between the ends shows that the label
    // counts rather than jumps.
    EXPECT_GT(seen[29], 50000);
    EXPECT_LT(seen[29], 52500);
    EXPECT_EQ(TweenSystem::current().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenCountTest, ::testing::Values(1.0, 0.0, 0.25));

// The false passed to count selects game time: 60 frames at scale 0 add nothing, and the 30 frames
// after it are the full 0.5 s.
TEST_F(TweenTest, GameTimeCountFreezesWhileTheGameIsPaused) {
    Time::setTimeScale(0);
    Tween::count(label, 0, 100, 0.5, false);
    frames(60);
    EXPECT_EQ(label->text, "0");
    Time::setTimeScale(1);
    frames(30);
    EXPECT_EQ(label->text, "100");
}

TEST_F(TweenTest, CountsBeyondFloatPrecisionStayWholeAndLandExactly) {
    // Floats near 9e15 lie 536,870,912 apart, so the whole distance of 1,000,003 would be lost
    // between two of them. Both ends stay below 2^53, where a double still holds whole numbers
    // exactly.
    const std::int64_t from = 9'000'000'000'000'001;
    const std::int64_t to = from + 1'000'003;
    Tween::count(label, from, to, 0.5, true);
    std::int64_t prev = from;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const std::int64_t v = number(label->text);
        EXPECT_GE(v, prev);
        prev = v;
    }
    EXPECT_EQ(number(label->text), to);
}

TEST_F(TweenTest, TwoCountsOnOneLabelRunSideBySideAndTheLaterOneFinishesLast) {
    std::string order;
    Tween::count(label, 100, 200, 1.0, true, [&] { order += "first "; });
    frames(30);
    Tween::count(label, 200, 700, 1.0, true, [&] { order += "second "; });
    frames(30);
    // Frame 60 ends the first count; the second started at frame 30 and has half its second left,
    // up to frame 90.
    EXPECT_EQ(order, "first ");
    // While both ran, the later one wrote after the earlier each frame.
    EXPECT_EQ(TweenSystem::current().runningCount(), 1u);
    frames(30);
    EXPECT_EQ(order, "first second ");
    EXPECT_EQ(label->text, "700");
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutItsCompletion) {
    bool done = false;
    Tween t = Tween::count(label, 0, 1000, 1.0, true, [&] { done = true; });
    frames(10);
    destroy(label->object());
    // Together with the 10 frames before, this runs past the tween's one second, so a completion
    // that was still pending would have fired.
    frames(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(TweenSystem::current().runningCount(), 0u);
}

TEST_F(TweenTest, KillAndKillAllStopWhereTheyAre) {
    SceneObject* coin = SceneObject::create("Coin");
    bool done = false;
    Tween a = Tween::count(label, 0, 600, 1.0, true, [&] { done = true; });
    Tween b = Tween::move(coin, {6, 0, 0}, 1.0, Ease::Linear, true);
    Tween c = Tween::count(label, 0, 600, 1.0, true);
    frames(30);  // 0.5 s
    EXPECT_EQ(label->text, "300");
    Tween::kill(b);
    // Two, for a and c: b moves the coin, not the label. Killing leaves the half-way values, 300
    // of 600 and x = 3 of 6, and runs no completion.
    EXPECT_EQ(Tween::killAll(label->object()), 2);  // a scene object matches the tweens on its components
    frames(30);
    EXPECT_FALSE(done);
    EXPECT_FALSE(a.active() || b.active() || c.active());
    EXPECT_EQ(label->text, "300");
    EXPECT_NEAR(coin->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, CompletionCanChainANewTween) {
    SceneObject* coin = SceneObject::create("Coin");
    bool back = false;
    Tween::move(coin, {0, 2, 0}, 0.25, Ease::OutQuad, false, [&] {
        Tween::move(coin, {0, 0, 0}, 0.25, Ease::InQuad, false, [&] { back = true; });
    });
    // Frame 15 ends the first move, and its completion starts the second during that same update.
    // The coin still stands at 2, so the new move must not take a step until the next frame.
    frames(15);
    EXPECT_FLOAT_EQ(coin->transform().position().y, 2.0f);
    frames(15);
    EXPECT_TRUE(back);
    EXPECT_NEAR(coin->transform().position().y, 0.0f, 1e-5f);
}

TEST_F(TweenTest, CoinImageFliesOntoTheCounterAndFollowsIt) {
    SceneObject* canvas = label->object()->parent();
    canvas->add<Canvas>();
    label->layout = RectLayout::at({0, 0}, {100, 50}, {200, 60}, {0, 0});  // centre (200, 80)
    auto* coin = SceneObject::create("Coin", canvas)->add<Image>("coin");
    coin->layout = RectLayout::at({0.5f, 0.5f}, {0, 0}, {64, 64});
    bool arrived = false;
    Tween::moveUIToWidget(coin, label, 0.6, Ease::InQuad, true, [&] { arrived = true; });
    frames(20);
    label->layout.position.x += 300;  // the counter moves mid-flight: centre (500, 80)
    // 20 + 16 frames are the 0.6 s of the flight. Landing on x = 500 needs the target's rect read
    // again during the flight; a goal fixed at the start would end at 200.
    frames(16);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(coin->screenRect().center().x, 500.0f);
    EXPECT_FLOAT_EQ(coin->screenRect().center().y, 80.0f);
}

TEST_F(TweenTest, EasesRunContinuouslyFromZeroToOneAndBackOvershoots) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InExpo, Ease::OutExpo,
          Ease::InOutExpo, Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
        // No jump at either end, where the tween snaps to exact values.
        EXPECT_NEAR(Tween::ease(e, 0.001), 0.0, 0.02) << static_cast<int>(e);
        EXPECT_NEAR(Tween::ease(e, 0.999), 1.0, 0.02) << static_cast<int>(e);
    }
    EXPECT_GT(Tween::ease(Ease::OutBack, 0.8), 1.0);
    // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(Tween::ease(Ease::OutQuad, 0.5), 0.75, 1e-6);
}

// The curves with sines and powers are computed on the game's own functions: the same curves
// as tweeny's, everywhere between the ends.
TEST_F(TweenTest, SineExpoAndElasticCurvesAreTweenysCurves) {
    using tweeny::easing;
    using Curve = float (*)(float);
    // Run from 0 to 1, a tweeny easing returns the eased fraction itself, which compares directly
    // with Tween::ease. The lambdas capture nothing, so they convert to the plain function
    // pointer.
    const std::pair<Ease, Curve> curves[] = {
        {Ease::InSine, [](float p) { return easing::sinusoidalIn.run(p, 0.0f, 1.0f); }},
        {Ease::OutSine, [](float p) { return easing::sinusoidalOut.run(p, 0.0f, 1.0f); }},
        {Ease::InOutSine, [](float p) { return easing::sinusoidalInOut.run(p, 0.0f, 1.0f); }},
        {Ease::InExpo, [](float p) { return easing::exponentialIn.run(p, 0.0f, 1.0f); }},
        {Ease::OutExpo, [](float p) { return easing::exponentialOut.run(p, 0.0f, 1.0f); }},
        {Ease::InOutExpo, [](float p) { return easing::exponentialInOut.run(p, 0.0f, 1.0f); }},
        {Ease::OutElastic, [](float p) { return easing::elasticOut.run(p, 0.0f, 1.0f); }},
    };
    for (const auto& [ease, tweeny] : curves)
        for (int i = 1; i < 1000; ++i) {
            const double t = i / 1000.0;
            // ASSERT ends the test at the first point that differs, instead of reporting up to 999
            // points a curve.
            ASSERT_NEAR(Tween::ease(ease, t), tweeny(static_cast<float>(t)), 1e-6)
                << static_cast<int>(ease) << " at " << t;
        }
}

}  // namespace
}  // namespace sr
