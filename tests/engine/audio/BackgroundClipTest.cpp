#include <gtest/gtest.h>

#include "engine/audio/Synth.h"

namespace sr::test {
namespace {

// A loop made on a worker has its length at once and the same samples as one made in place.
TEST(BackgroundClip, MatchesTheLoopMadeInPlace) {
    const MusicParams params{.bpm = 108, .root = 60, .drums = true, .busyBass = true, .melodyDensity = 0.45f, .seed = 1007};
    auto later = Synth::musicLoopInBackground(params, 4, "loop_7");
    auto now = Synth::musicLoop(params, 4, "loop_7");
    EXPECT_EQ(later->name(), now->name());
    EXPECT_EQ(later->frameCount(), now->frameCount());
    EXPECT_DOUBLE_EQ(later->length(), now->length());
    EXPECT_EQ(later->samples(), now->samples());
}

}  // namespace
}  // namespace sr::test
