#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace sr::test {
namespace {

struct Effect {
    const char* name;
    std::function<AudioClipPtr()> make;
};

std::vector<Effect> effects() {
    return {{"click0", [] { return Synth::click(0); }},   {"click3", [] { return Synth::click(3); }},
            {"click2", [] { return Synth::click2(); }},    {"fanfare", [] { return Synth::fanfare(); }},
            {"doorSweep", [] { return Synth::doorSweep(); }}, {"soldChime", [] { return Synth::soldChime(); }},
            {"pop", [] { return Synth::pop(); }},          {"coinTick0", [] { return Synth::coinTick(0); }},
            {"coinTick2", [] { return Synth::coinTick(2); }}};
}

float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    return m;
}

// The largest jump between neighbouring samples: a hard edge or a square wave shows as one
// close to the whole range.
float largestStep(const std::vector<float>& s) {
    float m = 0;
    for (std::size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

class SynthEffect : public ::testing::TestWithParam<Effect> {};

TEST_P(SynthEffect, IsFiniteNormalisedAndSilentAtBothEnds) {
    auto clip = GetParam().make();
    ASSERT_TRUE(clip);
    const auto& s = clip->samples();
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_GT(clip->length(), 0.03);
    EXPECT_LT(clip->length(), 3.0);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_NEAR(peak(s), 0.8f, 1e-3f);
    EXPECT_LT(std::abs(s.front()), 1e-3f);
    EXPECT_LT(std::abs(s.back()), 1e-3f);
    // Soft waves: no neighbouring samples jump across most of the range.
    EXPECT_LT(largestStep(s), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(All, SynthEffect, ::testing::ValuesIn(effects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synth, VariantsDifferAndRepeatExactly) {
    EXPECT_NE(Synth::click(0)->samples(), Synth::click(1)->samples());
    EXPECT_NE(Synth::coinTick(0)->samples(), Synth::coinTick(1)->samples());
    EXPECT_EQ(Synth::click(2)->samples(), Synth::click(2)->samples());
    EXPECT_EQ(Synth::click(1)->samples(), Synth::click(5)->samples());  // four variants, wrapping
    EXPECT_NE(Synth::click(0)->name(), Synth::click(1)->name());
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

struct LoopCase {
    MusicStyle style;
    double seconds;
};

class SynthMusic : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SynthMusic, LoopIsExactLengthAndSeamless) {
    auto c = GetParam();
    auto clip = Synth::musicLoop(c.style, c.seconds);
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

INSTANTIATE_TEST_SUITE_P(Styles, SynthMusic,
                         ::testing::Values(LoopCase{MusicStyle::Menu, 16}, LoopCase{MusicStyle::Gameplay, 12},
                                           LoopCase{MusicStyle::Gameplay, 30}, LoopCase{MusicStyle::Menu, 5}));

TEST(Synth, MusicStylesAndSeedsDiffer) {
    auto menu = Synth::musicLoop(MusicStyle::Menu, 8, 1);
    auto game = Synth::musicLoop(MusicStyle::Gameplay, 8, 1);
    auto game2 = Synth::musicLoop(MusicStyle::Gameplay, 8, 2);
    EXPECT_NE(menu->samples(), game->samples());
    EXPECT_NE(game->samples(), game2->samples());
    EXPECT_EQ(game->samples(), Synth::musicLoop(MusicStyle::Gameplay, 8, 1)->samples());
    EXPECT_NE(menu->name(), game->name());
}

// Writes every clip as a WAV file for a person to listen to, only when SHOWROOM_WAV_DIR is set.
void writeWav(const std::string& path, const AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto n = static_cast<std::uint32_t>(clip.samples().size());
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(clip.sampleRate()));
    u32(static_cast<std::uint32_t>(clip.sampleRate()) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (float v : clip.samples()) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
}

TEST(SynthListen, WritesWavFilesWhenAsked) {
    const char* dir = std::getenv("SHOWROOM_WAV_DIR");
    if (!dir || !*dir) return;
    for (const auto& e : effects()) writeWav(std::string(dir) + "/" + e.name + ".wav", *e.make());
    writeWav(std::string(dir) + "/music_menu.wav", *Synth::musicLoop(MusicStyle::Menu, 16));
    writeWav(std::string(dir) + "/music_gameplay.wav", *Synth::musicLoop(MusicStyle::Gameplay, 16));
}

}  // namespace
}  // namespace sr::test
