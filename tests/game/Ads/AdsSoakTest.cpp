// Ten minutes with a network that never fills while the game asks for an interstitial every 3 s:
// nothing breaks and the re-requests are paced by the network's answers, not by the frame rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Time.h"
#include "game/Ads/AdsFixture.h"

namespace ads_test {
namespace {

using sr::ads::AdKind;

struct SoakCase {
    const char* name;
    double latency;
};

class AdsSoakTest : public AdsTest, public ::testing::WithParamInterface<SoakCase> {};

TEST_P(AdsSoakTest, NoFillForTenMinutesNeitherCrashesNorFloods) {
    sr::ads::SimulatedAdNetwork::Settings settings;
    settings.fill = 0;
    settings.latency = GetParam().latency;
    settings.autoClose = true;
    auto simulated = std::make_shared<sr::ads::SimulatedAdNetwork>(settings);
    sr::ads::MobileAds::setNetwork(simulated);
    build();

    constexpr int kFramesPerSecond = 60;
    constexpr int kSeconds = 600;
    for (int frame = 1; frame <= kSeconds * kFramesPerSecond; ++frame) {
        engine->step(1.0 / kFramesPerSecond);
        if (frame % (3 * kFramesPerSecond) == 0) manager->ShowInterstitial();
    }

    std::map<AdKind, int> loads;
    std::map<int, int> interstitialLoadsPerMinute;
    int shows = 0;
    for (auto& r : simulated->records()) {
        if (r.event == "load") {
            ++loads[r.kind];
            if (r.kind == AdKind::Interstitial) ++interstitialLoadsPerMinute[static_cast<int>(r.realtime / 60)];
        }
        shows += r.event == "show";
    }
    int busiest = 0;
    for (auto& [minute, n] : interstitialLoadsPerMinute) busiest = std::max(busiest, n);
    double perMinute = loads[AdKind::Interstitial] / (kSeconds / 60.0);
    RecordProperty("interstitial_loads_per_minute", std::to_string(perMinute));
    RecordProperty("busiest_minute", busiest);

    // One network: each failure asks again at once, so the pace is one load per answer, and at
    // worst one per frame (an answer raised while events are delivered waits for the next frame).
    double latency = GetParam().latency;
    double ceiling = 60.0 / std::max(latency, 1.0 / kFramesPerSecond) + 2;
    EXPECT_LE(busiest, ceiling) << "interstitial loads in the busiest minute";
    EXPECT_GE(perMinute, 0.9 * 60.0 / (latency + 1.0 / kFramesPerSecond)) << "it keeps trying";
    // Banner and rectangle are asked once; a rewarded failure waits for the player's next press.
    EXPECT_EQ(loads[AdKind::Banner], 1);
    EXPECT_EQ(loads[AdKind::Rectangle], 1);
    EXPECT_EQ(loads[AdKind::Rewarded], 1);
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(manager->interstitialQueue.empty());
    EXPECT_TRUE(admob->interstitialRequested);
    EXPECT_EQ(sr::ads::MobileAds::queuedEvents(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Latencies, AdsSoakTest,
                         ::testing::Values(SoakCase{"DefaultLatency", 1.0}, SoakCase{"QuickNetwork", 0.25},
                                           SoakCase{"InstantAnswers", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ads_test
