#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/constants.hpp>
#include <limits>

// Everything below is plain double arithmetic in a fixed order. Only operations that IEEE
// rounds exactly one way are used (+ - * /, sqrt, frexp, ldexp, fmod, floor), never the C
// library's own transcendental functions.
namespace sr {
namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoOverPi = 2 / kPi;
// pi/2 in two parts: the first has 33 significant bits, so k * kHalfPiHigh is exact for the
// quadrant counts of every angle below kReduceLimit.
constexpr double kHalfPiHigh = 0x1.921fb544p0;
constexpr double kHalfPiLow = 0x1.0b4611a626331p-34;
constexpr double kReduceLimit = 0x1p20;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
// ln 2 in two parts, the first with 32 significant bits.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;

double nan() {
    return std::numeric_limits<double>::quiet_NaN();
}

// A double's bits and back (the browser toolchain's library has no std::bit_cast).
std::uint64_t bitsOf(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
double fromBits(std::uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

// The nearest whole number (ties to even) by the magic-number addition, exact for |v| < 2^51:
// no call, and no rounding mode but the default one.
double nearestWhole(double v) {
    constexpr double kMagic = 0x1.8p52;
    return (v + kMagic) - kMagic;
}

// Taylor series on |r| <= pi/4 (the next terms are below 1e-15 of the result).
double sinSeries(double r) {
    if (r == 0) return r;  // keeps the sign of zero
    const double s = r * r;
    constexpr double c3 = -1.0 / 6, c5 = 1.0 / 120, c7 = -1.0 / 5040, c9 = 1.0 / 362880,
                     c11 = -1.0 / 39916800, c13 = 1.0 / 6227020800, c15 = -1.0 / 1307674368000;
    return r + r * s * (c3 + s * (c5 + s * (c7 + s * (c9 + s * (c11 + s * (c13 + s * c15))))));
}
double cosSeries(double r) {
    const double s = r * r;
    constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320, c10 = -1.0 / 3628800,
                     c12 = 1.0 / 479001600, c14 = -1.0 / 87178291200;
    return 1 + s * (c2 + s * (c4 + s * (c6 + s * (c8 + s * (c10 + s * (c12 + s * c14))))));
}

// x = r + quadrant * pi/2 with |r| <= about pi/4. Angles beyond kReduceLimit are first taken
// modulo 2 pi (exact, but against a rounded 2 pi: such angles only need to stay repeatable).
double reduce(double x, int& quadrant) {
    quadrant = 0;
    if (std::abs(x) <= kPi / 4) return x;  // as it is (and -0 stays -0)
    if (std::abs(x) > kReduceLimit) x = std::fmod(x, 2 * kPi);
    const double k = nearestWhole(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// atan on the whole line: the reciprocal beyond 1, then atan t = atan c + atan((t - c)/(1 + t c))
// with c the nearest eighth, which leaves |u| <= 1/16 for the series.
double atanOf(double t) {
    if (std::isnan(t)) return t;
    static constexpr double kAtanEighths[] = {
        0x0.0p+0,
        0x1.fd5ba9aac2f6ep-4,
        0x1.f5b75f92c80ddp-3,
        0x1.6f61941e4def1p-2,
        0x1.dac670561bb4fp-2,
        0x1.1e00babdefeb4p-1,
        0x1.4978fa3269ee1p-1,
        0x1.700a7c5784634p-1,
        0x1.921fb54442d18p-1,
    };
    const bool negative = std::signbit(t);
    double a = std::abs(t);
    const bool inverted = a > 1;
    if (inverted) a = 1 / a;
    const int k = static_cast<int>(nearestWhole(a * 8));
    const double c = k / 8.0;
    const double u = (a - c) / (1 + a * c), s = u * u;
    constexpr double c3 = -1.0 / 3, c5 = 1.0 / 5, c7 = -1.0 / 7, c9 = 1.0 / 9, c11 = -1.0 / 11;
    double r = kAtanEighths[k] + (u + u * s * (c3 + s * (c5 + s * (c7 + s * (c9 + s * c11)))));
    if (inverted) r = kHalfPi - r;
    return negative ? -r : r;
}

// v * 2^k, exactly (as ldexp), built from the bits while the power is a normal number.
double scaleByPowerOfTwo(double v, int k) {
    if (k < -1021 || k > 1023) return std::ldexp(v, k);
    return v * fromBits(static_cast<std::uint64_t>(k + 1023) << 52);
}

// e^z; overflows to infinity and underflows to 0 as the exact value would.
double expOf(double z) {
    if (std::isnan(z)) return z;
    if (z > 709.8) return std::numeric_limits<double>::infinity();
    if (z < -745.2) return 0;
    const double k = nearestWhole(z * (1 / kLn2));
    const double r = (z - k * kLn2High) - k * kLn2Low;  // |r| <= ln2 / 2
    constexpr double c2 = 1.0 / 2, c3 = 1.0 / 6, c4 = 1.0 / 24, c5 = 1.0 / 120, c6 = 1.0 / 720,
                     c7 = 1.0 / 5040, c8 = 1.0 / 40320, c9 = 1.0 / 362880, c10 = 1.0 / 3628800,
                     c11 = 1.0 / 39916800, c12 = 1.0 / 479001600;
    const double p =
        1 +
        r * (1 +
             r * (c2 +
                  r * (c3 +
                       r * (c4 +
                            r * (c5 +
                                 r * (c6 +
                                      r * (c7 + r * (c8 + r * (c9 + r * (c10 + r * (c11 + r * c12)))))))))));
    return scaleByPowerOfTwo(p, static_cast<int>(k));
}

// ln v for finite v > 0: v = m 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m-1)/(m+1)).
double logOf(double v) {
    int e = 0;
    double m = 0;
    const auto bits = bitsOf(v);
    if ((bits >> 52) != 0) {  // normal: the exponent and the mantissa are in the bits
        e = static_cast<int>(bits >> 52) - 1022;
        m = fromBits((bits & 0x000fffffffffffffull) | 0x3fe0000000000000ull);
    } else {
        m = std::frexp(v, &e);
    }
    if (m < 0.70710678118654752440) m *= 2, --e;
    const double f = (m - 1) / (m + 1), s = f * f;
    constexpr double c3 = 1.0 / 3, c5 = 1.0 / 5, c7 = 1.0 / 7, c9 = 1.0 / 9, c11 = 1.0 / 11, c13 = 1.0 / 13,
                     c15 = 1.0 / 15, c17 = 1.0 / 17, c19 = 1.0 / 19;
    const double series =
        1 +
        s * (c3 + s * (c5 + s * (c7 + s * (c9 + s * (c11 + s * (c13 + s * (c15 + s * (c17 + s * c19))))))));
    return e * kLn2 + 2 * f * series;
}

bool isOddInteger(double e) {
    return std::abs(e) < 0x1p53 && std::fmod(e, 2) != 0 && e == std::floor(e);
}

// sin(x + shift * pi/2) for finite x. With x = r + q pi/2, sin x is sin r, cos r, -sin r, -cos r
// for q = 0, 1, 2, 3; cos x is sin(x + pi/2), the next quadrant's.
double sinShifted(double x, int shift) {
    int q = 0;
    const double r = reduce(x, q);
    q = (q + shift) & 3;
    const double v = (q & 1) ? cosSeries(r) : sinSeries(r);
    return q & 2 ? -v : v;
}

}  // namespace

float PortableMath::sin(float x) {
    return static_cast<float>(std::isfinite(x) ? sinShifted(x, 0) : nan());
}

float PortableMath::cos(float x) {
    return static_cast<float>(std::isfinite(x) ? sinShifted(x, 1) : nan());
}

float PortableMath::tan(float x) {
    if (!std::isfinite(x)) return static_cast<float>(nan());
    int q = 0;
    const double r = reduce(x, q);
    const double s = sinSeries(r), c = cosSeries(r);
    return static_cast<float>((q & 1) ? -c / s : s / c);
}

float PortableMath::asin(float x) {
    const double d = x;
    if (!(std::abs(d) <= 1)) return static_cast<float>(nan());
    return static_cast<float>(atanOf(d / std::sqrt((1 - d) * (1 + d))));  // +-1 gives +-inf: +-pi/2
}

float PortableMath::acos(float x) {
    const double d = x;
    if (!(std::abs(d) <= 1)) return static_cast<float>(nan());
    return static_cast<float>(2 * atanOf(std::sqrt((1 - d) / (1 + d))));  // -1 gives inf: pi
}

float PortableMath::atan(float x) {
    return static_cast<float>(atanOf(x));
}

float PortableMath::atan2(float y, float x) {
    const double dy = y, dx = x;
    if (std::isnan(dy) || std::isnan(dx)) return static_cast<float>(nan());
    // The signed zeros and the infinities as the C standard has them.
    if (dy == 0)
        return static_cast<float>(dx > 0 || (dx == 0 && !std::signbit(dx)) ? dy : std::copysign(kPi, dy));
    if (dx == 0) return static_cast<float>(std::copysign(kHalfPi, dy));
    if (std::isinf(dx)) {
        if (std::isinf(dy)) return static_cast<float>(std::copysign(dx > 0 ? kPi / 4 : 3 * kPi / 4, dy));
        return static_cast<float>(dx > 0 ? std::copysign(0.0, dy) : std::copysign(kPi, dy));
    }
    if (std::isinf(dy)) return static_cast<float>(std::copysign(kHalfPi, dy));
    const double a = atanOf(dy / dx);
    if (dx > 0) return static_cast<float>(a);
    return static_cast<float>(dy > 0 ? a + kPi : a - kPi);
}

float PortableMath::exp(float x) {
    return static_cast<float>(expOf(x));
}

float PortableMath::pow(float base, float exponent) {
    const double b = base, e = exponent;
    constexpr double inf = std::numeric_limits<double>::infinity();
    if (e == 0 || b == 1) return 1;
    if (b > 0 && b < inf && std::isfinite(e))
        return static_cast<float>(expOf(e * logOf(b)));  // the usual case
    if (std::isnan(b) || std::isnan(e)) return static_cast<float>(nan());
    const bool odd = isOddInteger(e);
    if (b == 0) return static_cast<float>(e > 0 ? (odd ? b : 0.0) : (odd ? std::copysign(inf, b) : inf));
    if (std::isinf(e)) {
        const double a = std::abs(b);
        if (a == 1) return 1;
        return static_cast<float>((a < 1) == (e > 0) ? 0.0 : inf);
    }
    if (std::isinf(b)) {
        const double magnitude = e > 0 ? inf : 0.0;
        return static_cast<float>(b < 0 && odd ? -magnitude : magnitude);
    }
    if (b < 0) {
        if (e != std::floor(e)) return static_cast<float>(nan());
        const double r = expOf(e * logOf(-b));
        return static_cast<float>(odd ? -r : r);
    }
    return static_cast<float>(expOf(e * logOf(b)));
}

glm::quat PortableMath::angleAxis(float angle, const glm::vec3& axis) {
    const float half = angle * 0.5f;
    return glm::quat(cos(half), axis * sin(half));
}

glm::quat PortableMath::slerp(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat z = to;
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0) {  // the short way round
        z = -to;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1 - glm::epsilon<float>()) {  // nearly the same: straight, as sin(angle) nears 0
        const auto mix = [t](float a, float b) { return a * (1 - t) + b * t; };
        return glm::quat(mix(from.w, z.w), mix(from.x, z.x), mix(from.y, z.y), mix(from.z, z.z));
    }
    const float angle = acos(cosTheta);
    return (sin((1 - t) * angle) * from + sin(t * angle) * z) / sin(angle);
}

}  // namespace sr
