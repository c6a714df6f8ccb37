#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace sr::test {
namespace {

float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

TEST(Synth, SweepMovesThePitch) {
    // Zero crossings per second measure the pitch at the start and end of a swept sine.
    Tone t{.wave = Wave::Sine, .frequency = 200, .endFrequency = 800, .hold = 1.0f, .envelope = {0.01f, 0.1f, 1.0f, 0.01f}};
    std::vector<float> s;
    Synth::render(s, t);
    auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    // 0.1 s windows near the start (about 220 Hz) and near the end (about 700 Hz).
    double early = crossings(1000, 1000 + 4410) / 2.0 * 10, late = crossings(38000, 38000 + 4410) / 2.0 * 10;
    EXPECT_NEAR(early, 220, 20);
    EXPECT_NEAR(late, 700, 40);
}

// A calm loop (no drums, long bass notes) and a busy one (drums, eighth-note bass).
const MusicParams kCalm{.bpm = 72, .root = 55, .drums = false, .busyBass = false, .melodyDensity = 0.3f, .seed = 1};
const MusicParams kBusy{.bpm = 108, .root = 60, .drums = true, .busyBass = true, .melodyDensity = 0.45f, .seed = 1001};

struct LoopCase {
    const char* name;
    MusicParams params;
    double seconds;
};

class SynthMusic : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SynthMusic, LoopIsExactLengthAndSeamless) {
    auto c = GetParam();
    auto clip = Synth::musicLoop(c.params, c.seconds, c.name);
    const auto& s = clip->samples();
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(c.seconds * 44100)));
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_LE(peak(s), 0.8001f);
    // Played round, the step from the last sample to the first is an ordinary step.
    double mean = 0;
    for (std::size_t i = 1; i < s.size(); ++i) mean += std::abs(s[i] - s[i - 1]);
    mean /= static_cast<double>(s.size() - 1);
    float seam = std::abs(s.front() - s.back());
    EXPECT_LT(seam, 4 * mean + 1e-4);
    EXPECT_LT(seam, 0.05f);
    // Not silent at the seam either: the loop carries on through it.
    float around = 0;
    for (std::size_t i = 0; i < 2205; ++i) around = std::max(around, std::abs(s[i]));
    EXPECT_GT(around, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Params, SynthMusic,
                         ::testing::Values(LoopCase{"calm16", kCalm, 16}, LoopCase{"busy12", kBusy, 12},
                                           LoopCase{"busy30", kBusy, 30}, LoopCase{"calm5", kCalm, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr::test
