#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <glm/gtc/constants.hpp>

// Everything below is plain double arithmetic in a fixed order. Only operations that IEEE
// rounds exactly one way are used (+ - * /, sqrt, round, frexp, ldexp, fmod), never the C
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

double nan() { return std::numeric_limits<double>::quiet_NaN(); }

// Taylor series on |r| <= pi/4 (the next terms are below 1e-15).
double sinSeries(double r) {
    if (r == 0) return r;  // keeps the sign of zero
    const double s = r * r;
    return r + r * s *
                   (-1.0 / 6 +
                    s * (1.0 / 120 +
                         s * (-1.0 / 5040 + s * (1.0 / 362880 +
                                                 s * (-1.0 / 39916800 + s * (1.0 / 6227020800 +
                                                                             s * (-1.0 / 1307674368000)))))));
}
double cosSeries(double r) {
    const double s = r * r;
    return 1 + s * (-1.0 / 2 +
                    s * (1.0 / 24 +
                         s * (-1.0 / 720 +
                              s * (1.0 / 40320 + s * (-1.0 / 3628800 +
                                                      s * (1.0 / 479001600 + s * (-1.0 / 87178291200)))))));
}

// x = r + quadrant * pi/2 with |r| <= about pi/4. Angles beyond kReduceLimit are first taken
// modulo 2 pi (exact, but against a rounded 2 pi: such angles only need to stay repeatable).
double reduce(double x, int& quadrant) {
    quadrant = 0;
    if (std::abs(x) <= kPi / 4) return x;  // as it is (and -0 stays -0)
    if (std::abs(x) > kReduceLimit) x = std::fmod(x, 2 * kPi);
    const double k = std::round(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// sin and cos of x together (x finite).
void sinCos(double x, double& s, double& c) {
    int q = 0;
    const double r = reduce(x, q);
    const double sr = sinSeries(r), cr = cosSeries(r);
    switch (q) {
        case 0:
            s = sr, c = cr;
            break;
        case 1:
            s = cr, c = -sr;
            break;
        case 2:
            s = -sr, c = -cr;
            break;
        default:
            s = -cr, c = sr;
            break;
    }
}

// atan on the whole line: reciprocal beyond 1, then two halvings of the angle
// (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring t under tan(pi/16) ~ 0.2 for the series.
double atanOf(double t) {
    if (std::isnan(t)) return t;
    const bool negative = std::signbit(t);
    double a = std::abs(t);
    const bool inverted = a > 1;
    if (inverted) a = 1 / a;
    a = a / (1 + std::sqrt(1 + a * a));
    a = a / (1 + std::sqrt(1 + a * a));
    const double s = a * a;
    double series = -1.0 / 19;
    for (int n = 17; n >= 3; n -= 2) series = (n % 4 == 1 ? 1.0 : -1.0) / n + s * series;
    double r = 4 * (a + a * s * series);
    if (inverted) r = kHalfPi - r;
    return negative ? -r : r;
}

// e^z; overflows to infinity and underflows to 0 as the exact value would.
double expOf(double z) {
    if (std::isnan(z)) return z;
    if (z > 709.8) return std::numeric_limits<double>::infinity();
    if (z < -745.2) return 0;
    const double k = std::round(z / kLn2);
    const double r = (z - k * kLn2High) - k * kLn2Low;  // |r| <= ln2 / 2
    double p = 1;  // the sum of r^n / n! up to n = 13, nested from the top term down
    for (int n = 13; n >= 1; --n) p = 1 + p * r / n;
    return std::ldexp(p, static_cast<int>(k));
}

// ln v for finite v > 0: v = m 2^e with m in [sqrt(1/2), sqrt(2)), ln m = 2 atanh((m-1)/(m+1)).
double logOf(double v) {
    int e = 0;
    double m = std::frexp(v, &e);
    if (m < 0.70710678118654752440) m *= 2, --e;
    const double f = (m - 1) / (m + 1), s = f * f;
    double series = 1.0 / 21;
    for (int n = 19; n >= 1; n -= 2) series = 1.0 / n + s * series;
    return e * kLn2 + 2 * f * series;
}

bool isOddInteger(double e) {
    return std::abs(e) < 0x1p53 && std::fmod(e, 2) != 0 && e == std::floor(e);
}

}  // namespace

float PortableMath::sin(float x) {
    if (!std::isfinite(x)) return static_cast<float>(nan());
    double s = 0, c = 0;
    sinCos(x, s, c);
    return static_cast<float>(s);
}

float PortableMath::cos(float x) {
    if (!std::isfinite(x)) return static_cast<float>(nan());
    double s = 0, c = 0;
    sinCos(x, s, c);
    return static_cast<float>(c);
}

float PortableMath::tan(float x) {
    if (!std::isfinite(x)) return static_cast<float>(nan());
    double s = 0, c = 0;
    sinCos(x, s, c);
    return static_cast<float>(s / c);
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
