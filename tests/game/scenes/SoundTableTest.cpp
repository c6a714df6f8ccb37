/*
 * Builds the game's sound effects and music loops from their recipes and inspects the raw samples,
 * with no playback involved. One list of effects feeds both the parameterised quality checks and
 * the optional WAV export. Separate tests compare whole sample arrays to show that variants,
 * styles and seeds differ while equal arguments repeat exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/scenes/catalogue/SoundTable.h"

namespace game_test {
namespace {

using sr::AudioClip;
using sr::AudioClipPtr;
using namespace game::sounds;

struct Effect {
    // Used as the test's name suffix and as the WAV file name, so it must be unique and hold only
    // letters and digits.
    const char* name;
    std::function<AudioClipPtr()> make;
};

std::vector<Effect> effects() {
    return {{"click0", [] { return click(0); }},   {"click3", [] { return click(3); }},
            {"click2", [] { return click2(); }},    {"fanfare", [] { return fanfare(); }},
            {"doorSweep", [] { return doorSweep(); }}, {"soldChime", [] { return soldChime(); }},
            {"pop", [] { return pop(); }},          {"coinTick0", [] { return coinTick(0); }},
            {"coinTick2", [] { return coinTick(2); }}};
}

float peak(const std::vector<float>& s) {
    float m = 0;
    // std::max keeps m when v is NaN, so a broken sample would go unnoticed here; the separate
    // isfinite check catches it.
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

class SoundRecipe : public ::testing::TestWithParam<Effect> {};

TEST_P(SoundRecipe, IsFiniteNormalisedAndSilentAtBothEnds) {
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

INSTANTIATE_TEST_SUITE_P(All, SoundRecipe, ::testing::ValuesIn(effects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundRecipes, VariantsDifferAndRepeatExactly) {
    EXPECT_NE(click(0)->samples(), click(1)->samples());
    EXPECT_NE(coinTick(0)->samples(), coinTick(1)->samples());
    EXPECT_EQ(click(2)->samples(), click(2)->samples());
    // 5 wraps to 5 - 4 = 1, the same variant.
    EXPECT_EQ(click(1)->samples(), click(5)->samples());  // four variants, wrapping
    EXPECT_NE(click(0)->name(), click(1)->name());
}

TEST(SoundRecipes, MusicStylesAndSeedsDiffer) {
    auto menu = musicLoop(MusicStyle::Menu, 8, 1);
    auto game = musicLoop(MusicStyle::Gameplay, 8, 1);
    auto game2 = musicLoop(MusicStyle::Gameplay, 8, 2);
    EXPECT_NE(menu->samples(), game->samples());
    EXPECT_NE(game->samples(), game2->samples());
    EXPECT_EQ(game->samples(), musicLoop(MusicStyle::Gameplay, 8, 1)->samples());
    EXPECT_NE(menu->name(), game->name());
}

// Writes every clip as a WAV file for a person to listen to, only when SHOWROOM_WAV_DIR is set.
void writeWav(const std::string& path, const AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto n = static_cast<std::uint32_t>(clip.samples().size());
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus two
    // bytes per sample.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    // A 16-byte format block: PCM, one channel, the sample rate, bytes per second (44100 * 2 =
    // 88200), 2 bytes per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(clip.sampleRate()));
    u32(static_cast<std::uint32_t>(clip.sampleRate()) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    // Clamping comes first so the scaled value fits 16 bits: 1.0 becomes 32767, and 0.8 becomes
    // 26214.
    for (float v : clip.samples()) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
}

TEST(SoundRecipesListen, WritesWavFilesWhenAsked) {
    const char* dir = std::getenv("SHOWROOM_WAV_DIR");
    if (!dir || !*dir) return;
    // The directory must already exist, because opening an ofstream creates the file but not its
    // folder.
    for (const auto& e : effects()) writeWav(std::string(dir) + "/" + e.name + ".wav", *e.make());
    writeWav(std::string(dir) + "/music_menu.wav", *musicLoop(MusicStyle::Menu, 16));
    writeWav(std::string(dir) + "/music_gameplay.wav", *musicLoop(MusicStyle::Gameplay, 16));
}

}  // namespace
}  // namespace game_test
