/*
 * Checks that Haptics logs each cue with its kind and real time and passes it to a single
 * replaceable listener. Records and listener are shared state, so the fixture resets them inside
 * the engine's own setup and teardown.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"

namespace sr {
namespace {

class HapticsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Haptics::reset();
    }
    void TearDown() override {
        Haptics::reset();
        EngineTest::TearDown();
    }
};

TEST_F(HapticsTest, EachPlayIsRecordedAtTheRealTimeAndHandedToTheListener) {
    std::vector<HapticKind> cues;
    Haptics::setListener([&](HapticKind k) { cues.push_back(k); });
    Time::setTimeScale(0);  // a paused game still gives feedback, stamped with real time
    // Thirty fixture frames make half a second, so the stamps are 0.5 and, after thirty more, 1.0,
    // though scaled time stands still.
    frames(30);
    Haptics::play(HapticKind::MediumImpact);
    frames(30);
    Haptics::play(HapticKind::Success);
    Haptics::play(HapticKind::MediumImpact);

    ASSERT_EQ(Haptics::records().size(), 3u);
    EXPECT_NEAR(Haptics::records()[0].realtime, 0.5, 1e-9);
    EXPECT_NEAR(Haptics::records()[1].realtime, 1.0, 1e-9);
    EXPECT_EQ(Haptics::records()[1].kind, HapticKind::Success);
    EXPECT_EQ(cues, (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::Success, HapticKind::MediumImpact}));

    // An empty function removes the listener, while recording goes on: four records, but still
    // three cues.
    Haptics::setListener({});
    Haptics::play(HapticKind::HeavyImpact);
    EXPECT_EQ(cues.size(), 3u);
    EXPECT_EQ(Haptics::records().size(), 4u);
}

TEST_F(HapticsTest, ListenerMayRemoveItselfWhileCalled) {
    int calls = 0;
    Haptics::setListener([&](HapticKind) {
        ++calls;
        // This replaces the function that is running at that moment, so play must keep it usable
        // until it returns.
        Haptics::setListener({});
    });
    Haptics::play(HapticKind::Failure);
    Haptics::play(HapticKind::Failure);
    EXPECT_EQ(calls, 1);
}

TEST_F(HapticsTest, SevenKindsWithDistinctNames) {
    const HapticKind all[] = {HapticKind::SoftImpact,   HapticKind::Success,      HapticKind::RigidImpact,
                              HapticKind::Failure,     HapticKind::LightImpact,  HapticKind::MediumImpact,
                              HapticKind::HeavyImpact};
    std::set<std::string> names;
    for (auto k : all) names.insert(Haptics::kindName(k));
    // The set merges equal names, so seven entries prove that no two kinds share one.
    EXPECT_EQ(names.size(), 7u);
    EXPECT_EQ(names.count("?"), 0u);
}

}  // namespace
}  // namespace sr
