#pragma once
#include <cstdint>
#include <random>

namespace sr {

// The one generator every random draw of the game comes from, so a seeded run repeats exactly.
class Random {
public:
    static void seed(std::uint64_t s) { gen().seed(s); }
    // Whole number in [lo, hiExclusive); lo when the range is empty.
    static int range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(gen());
    }
    // Real number in [lo, hi].
    static float range(float lo, float hi) {
        if (hi <= lo) return lo;
        return std::uniform_real_distribution<float>(lo, hi)(gen());
    }
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937_64& gen() {
        static std::mt19937_64 g(20261222);
        return g;
    }
};

// Scrambles the bits of a number: the same input always gives the same output, and
// neighbouring inputs give unrelated ones. For draws that must not touch the generator above.
inline std::uint32_t hashBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace sr
