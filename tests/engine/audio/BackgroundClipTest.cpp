#include <gtest/gtest.h>

#include "engine/audio/Synth.h"

namespace sr::test {
namespace {

// A loop made on a worker has its length at once and the same samples as one made in place.
TEST(BackgroundClip, MatchesTheLoopMadeInPlace) {
    auto later = Synth::musicLoopInBackground(MusicStyle::Gameplay, 4, 7);
    auto now = Synth::musicLoop(MusicStyle::Gameplay, 4, 7);
    EXPECT_EQ(later->name(), now->name());
    EXPECT_EQ(later->frameCount(), now->frameCount());
    EXPECT_DOUBLE_EQ(later->length(), now->length());
    EXPECT_EQ(later->samples(), now->samples());
}

}  // namespace
}  // namespace sr::test
