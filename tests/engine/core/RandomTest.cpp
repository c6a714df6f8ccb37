/*
 * Checks the random draws in two ways: against exact figures for fixed seeds, and against the
 * bounds and coverage of their ranges. Random::range and Random::value draw from one shared stream
 * that Random::seed restarts, so a test seeds before it draws. Random::unitDouble and
 * Random::below take the caller's generator instead.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace sr::test {
namespace {

// Seeded runs must give the same figures on every toolchain, and the desktop build's figures
// from before our own draws: these sequences are what GCC's distributions gave for the seeds.
TEST(Random, SeededDrawsAreTheKnownSequence) {
    Random::seed(42);
    std::vector<int> small, wide;
    // The draws in this test follow one another in a single stream, so adding, dropping or
    // reordering a call shifts the figures after it.
    for (int i = 0; i < 4; ++i) small.push_back(Random::range(0, 10));
    // The span is 3,000,000,000, more than a 32-bit int can hold, so the width must be worked out
    // in a wider type.
    for (int i = 0; i < 3; ++i) wide.push_back(Random::range(-1000000000, 2000000000));
    EXPECT_EQ(small, (std::vector<int>{7, 6, 7, 1}));
    EXPECT_EQ(wide, (std::vector<int>{1709806899, -717795065, 723710912}));
    const float unit[] = {0.372887701f, 0.273874104f, 0.390270889f};
    for (float v : unit) EXPECT_EQ(Random::value(), v);
    const float offers[] = {1102.47656f, 1204.74109f, 1237.0542f};
    for (float v : offers) EXPECT_EQ(Random::range(1100.0f, 1300.0f), v);

    std::mt19937_64 g(42);
    const double reals[] = {1.7757776647726948, 1.1951569692734871, 1.7607260037401331};
    for (double v : reals) EXPECT_EQ(Random::unitDouble(g) * 5.0 - 2.0, v);
    std::mt19937_64 h(5);
    std::vector<std::uint64_t> thirds;
    for (int i = 0; i < 6; ++i) thirds.push_back(Random::below(h, 3));
    EXPECT_EQ(thirds, (std::vector<std::uint64_t>{2, 0, 0, 2, 0, 0}));
}

struct RangeCase {
    int lo, hiExclusive;
};

class RandomRange : public ::testing::TestWithParam<RangeCase> {};

// Every value of a small range comes up, and nothing outside it; an empty range gives lo.
TEST_P(RandomRange, StaysInsideAndReachesEveryValue) {
    const auto c = GetParam();
    Random::seed(7);
    std::set<int> seen;
    // The widest case has 40 values, about 50 draws for each, and the fixed seed makes the outcome
    // repeat.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(c.lo, c.hiExclusive);
        if (c.hiExclusive <= c.lo) {
            ASSERT_EQ(v, c.lo);
            continue;
        }
        ASSERT_GE(v, c.lo);
        ASSERT_LT(v, c.hiExclusive);
        seen.insert(v);
    }
    if (c.hiExclusive > c.lo) {
        EXPECT_EQ(static_cast<int>(seen.size()), c.hiExclusive - c.lo);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRange,
                         ::testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{10, 50},
                                           RangeCase{-3, 4}, RangeCase{5, 5}, RangeCase{5, -5}));

TEST(Random, RealDrawsStayInsideTheirRange) {
    Random::seed(11);
    for (int i = 0; i < 5000; ++i) {
        // The upper bound is the next float above 1200, which lets 1200 itself be drawn.
        const float v = Random::range(1000.0f, std::nextafter(1200.0f, 2000.0f));
        ASSERT_GE(v, 1000.0f);
        ASSERT_LE(v, std::nextafter(1200.0f, 2000.0f));
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(Random::range(3.0f, -1.0f), 3.0f);
}

}  // namespace
}  // namespace sr::test
