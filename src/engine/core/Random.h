#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace sr {

// The one generator every random draw of the game comes from, so a seeded run repeats exactly.
// The generator is the same everywhere; the standard library's distributions are not (each
// toolchain turns its draws into numbers its own way), so the draws below are our own.
class Random {
public:
    static void seed(std::uint64_t s) { gen().seed(s); }
    // Whole number in [lo, hiExclusive); lo when the range is empty.
    static int range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(below(gen(), n)));
    }
    // Real number in [lo, hi).
    static float range(float lo, float hi) {
        if (hi <= lo) return lo;
        return unitFloat(gen()) * (hi - lo) + lo;
    }
    static float value() { return range(0.0f, 1.0f); }

    // The draws are made the way GCC's library makes them, so seeded runs of the desktop build
    // kept their figures when these replaced the standard distributions.
    // [0, n), every value equally likely (n > 0): the high half of draw * n, drawn again while
    // the low half falls in the uneven part (Lemire's method).
    static std::uint64_t below(std::mt19937_64& g, std::uint64_t n) {
        std::uint64_t high = 0, low = multiply(g(), n, high);
        if (low < n) {
            const std::uint64_t threshold = (0 - n) % n;
            while (low < threshold) low = multiply(g(), n, high);
        }
        return high;
    }
    // [0, 1): one draw over 2^64, rounded to the type; a draw that rounds up to 1 gives the
    // largest value below it.
    template <typename Real>
    static Real unit(std::mt19937_64& g) {
        const Real u = static_cast<Real>(g()) * static_cast<Real>(0x1p-64);
        return u >= Real(1) ? std::nextafter(Real(1), Real(0)) : u;
    }
    static float unitFloat(std::mt19937_64& g) { return unit<float>(g); }
    static double unitDouble(std::mt19937_64& g) { return unit<double>(g); }

private:
    // The full 128-bit product of a and b: returns the low half, sets `high`.
    static std::uint64_t multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high) {
        const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
        const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
        const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
        high = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
        return (mid << 32) | (ll & 0xffffffffu);
    }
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
