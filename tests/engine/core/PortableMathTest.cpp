/*
 * Holds PortableMath to the results of the C library and glm, and the rest of the source tree to
 * using PortableMath. Sweeps over ranges of arguments compare each float result with the double
 * result rounded to float, counting the distance in representable floats; a table then pins zeros,
 * infinities and NaN exactly. The quaternion helpers are compared with glm component by component.
 * Last, a pattern for library calls is tried on sample lines and then run over the sources, which
 * therefore have to be readable where the test runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <regex>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"

namespace sr::test {
namespace {

using M = PortableMath;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Serves as an argument and also as the expected value for "not a number".
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Distance in representable floats (same sign assumed by the callers' ranges, zero crossing ok).
std::int64_t ulps(float a, float b) {
    // Maps a float to an integer that grows by one from each float to the next. Positive bit
    // patterns already do so; negative ones are mirrored below zero, and both zeros map to 0. So
    // 1.0f (0x3f800000) and the next float up are 1 apart, and the smallest positive and negative
    // floats are 2 apart.
    auto key = [](float f) {
        std::int32_t i;
        std::memcpy(&i, &f, sizeof i);
        return i < 0 ? -static_cast<std::int64_t>(i & 0x7fffffff) : static_cast<std::int64_t>(i);
    };
    // The keys are 64-bit because the distance between large values of opposite sign doesn't fit
    // in 32 bits.
    return std::llabs(key(a) - key(b));
}

// Both functions are plain pointers, so a table entry can only be a function or a lambda without
// captures; the two-argument pow is wrapped with one argument fixed.
struct Sweep {
    const char* name;
    float (*ours)(float);
    double (*exact)(double);  // the C library in double precision, rounded once to float
    float lo, hi;
};

class PortableMathSweep : public ::testing::TestWithParam<Sweep> {};

// Across each function's range the result is the exactly rounded value or its neighbour.
TEST_P(PortableMathSweep, WithinOneUnitOfTheDoubleResult) {
    const Sweep c = GetParam();
    const int n = 20000;
    std::int64_t worst = 0;
    float worstAt = 0;
    for (int i = 0; i <= n; ++i) {
        // Computed from the index rather than by adding a step, so rounding doesn't build up. Both
        // ends are included, and for asin and acos the last point is exactly 1, not a float beyond
        // it where there would be no value.
        const float x = c.lo + (c.hi - c.lo) * static_cast<float>(i) / n;
        // Widening x to double is exact, so both functions see the same argument.
        const float want = static_cast<float>(c.exact(x));
        const std::int64_t d = ulps(c.ours(x), want);
        // Keeping only the worst distance gives one failure per function, with the argument to
        // look at, instead of up to 20001.
        if (d > worst) worst = d, worstAt = x;
    }
    EXPECT_LE(worst, 1) << c.name << " at " << worstAt;
}

// The ranges follow where each function is hard or ends. The far sweeps need many turns taken off
// the angle, tan stops short of its pole at about 1.5708, and exp runs from results below the
// normal float range (about 3.7e-44 at -100) to just under overflow near 88.7. The exact side of
// "pow 1.7" widens 1.7f because that float isn't 1.7; 2.5 is the same in both types.
INSTANTIATE_TEST_SUITE_P(
    Functions, PortableMathSweep,
    ::testing::Values(Sweep{"sin", M::sin, [](double x) { return std::sin(x); }, -20.0f, 20.0f},
                      Sweep{"sin far", M::sin, [](double x) { return std::sin(x); }, 1000.0f, 90000.0f},
                      Sweep{"cos", M::cos, [](double x) { return std::cos(x); }, -20.0f, 20.0f},
                      Sweep{"cos far", M::cos, [](double x) { return std::cos(x); }, -90000.0f, -1000.0f},
                      Sweep{"tan", M::tan, [](double x) { return std::tan(x); }, -1.5f, 1.5f},
                      Sweep{"asin", M::asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
                      Sweep{"acos", M::acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
                      Sweep{"atan", M::atan, [](double x) { return std::atan(x); }, -50.0f, 50.0f},
                      Sweep{"atan near 0", M::atan, [](double x) { return std::atan(x); }, -0.01f, 0.01f},
                      Sweep{"exp", M::exp, [](double x) { return std::exp(x); }, -100.0f, 88.0f},
                      Sweep{"exp near 0", M::exp, [](double x) { return std::exp(x); }, -0.01f, 0.01f},
                      Sweep{"pow 1.7", [](float x) { return M::pow(x, 1.7f); },
                            [](double x) { return std::pow(x, static_cast<double>(1.7f)); }, 0.0f, 300.0f},
                      Sweep{"pow of 2.5", [](float x) { return M::pow(2.5f, x); },
                            [](double x) { return std::pow(2.5, x); }, -60.0f, 60.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names: "pow 1.7"
        // becomes "pow_1_7".
        std::string s = info.param.name;
        for (char& ch : s)
            if (ch == ' ' || ch == '.') ch = '_';
        return s;
    });

// atan2 in all four quadrants, against the double result.
TEST(PortableMath, Atan2WithinOneUnitInEveryQuadrant) {
    for (int i = -60; i <= 60; ++i)
        for (int j = -60; j <= 60; ++j) {
            const float y = static_cast<float>(i) * 0.37f, x = static_cast<float>(j) * 0.53f;
            // The origin is left to the table of special values, where the signs of the zeros
            // decide the result.
            if (x == 0 && y == 0) continue;
            // One double argument is enough for std::atan2 to compute in double.
            EXPECT_LE(ulps(M::atan2(y, x), static_cast<float>(std::atan2(static_cast<double>(y), x))), 1)
                << y << ", " << x;
        }
}

// The result is computed while the table is built; a NaN in want accepts any NaN.
struct Special {
    const char* what;
    float got, want;
};

// Zeros keep their sign, the ends of the ranges are exact, and what has no value is NaN.
TEST(PortableMath, SpecialValuesAsTheCStandardHasThem) {
    const float pi = std::numbers::pi_v<float>, halfPi = pi / 2;
    // Overflow and underflow have fixed answers here: e^100 is beyond the largest float and gives
    // infinity, while e^-200 is below the smallest one and gives 0.
    const Special cases[] = {
        {"sin -0", M::sin(-0.0f), -0.0f},
        {"cos 0", M::cos(0.0f), 1.0f},
        {"sin inf", M::sin(kInf), kNaN},
        {"cos nan", M::cos(kNaN), kNaN},
        {"tan -0", M::tan(-0.0f), -0.0f},
        {"asin 1", M::asin(1.0f), halfPi},
        {"asin -1", M::asin(-1.0f), -halfPi},
        {"asin 1.5", M::asin(1.5f), kNaN},
        {"acos 1", M::acos(1.0f), 0.0f},
        {"acos -1", M::acos(-1.0f), pi},
        {"acos -2", M::acos(-2.0f), kNaN},
        {"atan inf", M::atan(kInf), halfPi},
        {"atan -0", M::atan(-0.0f), -0.0f},
        {"atan2 0,0", M::atan2(0.0f, 0.0f), 0.0f},
        {"atan2 0,-0", M::atan2(0.0f, -0.0f), pi},
        {"atan2 -0,-1", M::atan2(-0.0f, -1.0f), -pi},
        {"atan2 1,0", M::atan2(1.0f, 0.0f), halfPi},
        {"atan2 -1,-0", M::atan2(-1.0f, -0.0f), -halfPi},
        {"atan2 inf,inf", M::atan2(kInf, kInf), pi / 4},
        {"atan2 1,-inf", M::atan2(1.0f, -kInf), pi},
        {"atan2 -1,inf", M::atan2(-1.0f, kInf), -0.0f},
        {"atan2 nan", M::atan2(kNaN, 1.0f), kNaN},
        {"exp 0", M::exp(0.0f), 1.0f},
        {"exp 100", M::exp(100.0f), kInf},
        {"exp -200", M::exp(-200.0f), 0.0f},
        {"exp -inf", M::exp(-kInf), 0.0f},
        {"exp nan", M::exp(kNaN), kNaN},
        {"pow x^0", M::pow(kNaN, 0.0f), 1.0f},
        {"pow 1^y", M::pow(1.0f, kNaN), 1.0f},
        {"pow 0^2", M::pow(0.0f, 2.0f), 0.0f},
        {"pow -0^3", M::pow(-0.0f, 3.0f), -0.0f},
        {"pow 0^-1", M::pow(0.0f, -1.0f), kInf},
        {"pow -0^-3", M::pow(-0.0f, -3.0f), -kInf},
        {"pow -2^3", M::pow(-2.0f, 3.0f), -8.0f},
        {"pow -2^2", M::pow(-2.0f, 2.0f), 4.0f},
        {"pow -2^0.5", M::pow(-2.0f, 0.5f), kNaN},
        {"pow 2^10", M::pow(2.0f, 10.0f), 1024.0f},
        {"pow 0.5^inf", M::pow(0.5f, kInf), 0.0f},
        {"pow 3^-inf", M::pow(3.0f, -kInf), 0.0f},
        {"pow -1^inf", M::pow(-1.0f, kInf), 1.0f},
        {"pow inf^-1", M::pow(kInf, -1.0f), 0.0f},
        {"pow -inf^3", M::pow(-kInf, 3.0f), -kInf},
        {"pow 10^50", M::pow(10.0f, 50.0f), kInf},
    };
    for (const auto& c : cases) {
        // NaN is unequal even to itself, so it needs its own check, and its sign is not compared.
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what << " gave " << c.got;
            continue;
        }
        EXPECT_EQ(c.got, c.want) << c.what;
        // -0.0f == 0.0f holds, so the comparison above can't notice a lost sign.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what << ": the sign of zero";
    }
}

// The quaternion helpers give glm's quaternions: a turn about an axis, and the blend between
// two turns, both ways round and for two turns so close that the blend goes straight.
TEST(PortableMath, QuaternionHelpersMatchGlm) {
    // q and -q are the same rotation but count as different here, so the helpers must also return
    // the sign glm returns. A NaN component fails too, as its comparison is false.
    const auto near = [](const glm::quat& a, const glm::quat& b) {
        return std::abs(a.w - b.w) < 1e-6f && std::abs(a.x - b.x) < 1e-6f && std::abs(a.y - b.y) < 1e-6f &&
               std::abs(a.z - b.z) < 1e-6f;
    };
    // The axes have unit length, which angleAxis relies on. The angles -7 and 12.5 go beyond a
    // full turn.
    const glm::vec3 axes[] = {{0, 1, 0}, {-1, 0, 0}, glm::normalize(glm::vec3(1, 2, -3))};
    for (const auto& axis : axes)
        for (float a : {-7.0f, -1.2f, 0.0f, 0.3f, 3.14159f, 12.5f})
            EXPECT_TRUE(near(M::angleAxis(a, axis), glm::angleAxis(a, axis))) << a;

    const glm::quat from = glm::angleAxis(0.2f, axes[0]);
    // One target for each way through the blend: an ordinary pair; a negated one whose dot product
    // with from is negative (about -0.31), so that one end is flipped to go the short way; and one
    // only 1e-5 radians away, where dividing by the sine of the angle would lose its precision.
    const glm::quat tos[] = {glm::angleAxis(1.4f, axes[2]), -glm::angleAxis(2.5f, axes[1]),
                             glm::angleAxis(0.2f + 1e-5f, axes[0])};
    for (const auto& to : tos)
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f})
            EXPECT_TRUE(near(M::slerp(from, to, t), glm::slerp(from, to, t))) << t;
}

// What a seeded run computes calls none of the C library's transcendental functions, directly
// or through glm's trigonometry or tweeny's curves: only the picture and the sound may (they
// store nothing). A whole-tree scan of src/ and app/; each failure names the file and line.
const std::regex& libraryTranscendental() {
    // Static, so the pattern is compiled once and not for each line searched. Unqualified calls
    // count only when no word character, colon, dot or ">" stands before them, which lets
    // PortableMath::sin( and member calls through. The easing names need no bracket after them,
    // since curves are passed as values.
    static const std::regex pattern(
        R"(\bstd::(sin|cos|tan|asin|acos|atan2?|exp2?|expm1|pow|log(2|10|1p)?|hypot|sinh|cosh|tanh|cbrt)\s*\()"
        R"(|(^|[^:\w.>])(sin|cos|tan|asin|acos|atan2?|exp|pow|log)f?\s*\()"
        R"(|\bglm::(angleAxis|slerp|sin|cos|tan|asin|acos|atan|exp|pow|log|rotate|eulerAngles)\s*\()"
        R"(|\bglm::(perspective|yaw|pitch|roll|angle)\s*\()"
        R"(|easing::(sinusoidal|exponential|elastic|circular))");
    return pattern;
}

TEST(PortableMath, TheScanTellsLibraryCallsFromOurs) {
    // The flag says whether the line must be caught. std::sqrt and std::remainder are allowed:
    // IEEE 754 fixes their results exactly.
    const std::pair<const char*, bool> cases[] = {
        {"const float s = std::sin(a);", true},
        {"x = atan2f(y, x);", true},
        {"t.setRotation(glm::angleAxis(yaw, up));", true},
        {"return run(easing::sinusoidalIn, t);", true},
        {"const float s = PortableMath::sin(a);", false},
        {"const float r = std::sqrt(d) + std::remainder(a, b);", false},
        {"float cosSlope = sinCos(x);", false},
        {"return run(easing::quadraticIn, t);", false},
    };
    for (const auto& [code, caught] : cases)
        EXPECT_EQ(std::regex_search(code, libraryTranscendental()), caught) << code;
}

TEST(PortableMath, SeededCodeCallsNoLibraryTranscendental) {
    namespace fs = std::filesystem;
    // Has to name the directory that holds src and app; the iterator below throws if either is
    // absent.
    const fs::path root(SHOWROOM_SOURCE_DIR);
    // Prefixes of paths relative to the root. The dot ending the last one limits it to
    // PortableMath.h and PortableMath.cpp, not other files whose names begin the same way.
    const char* drawnOrHeard[] = {"app/desktop/", "src/engine/audio/", "src/engine/core/PortableMath."};
    std::string failures;
    for (const char* top : {"src", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // generic_string writes forward slashes on every platform, as the prefixes above need.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            bool exempt = false;
            for (const char* e : drawnOrHeard) exempt = exempt || file.starts_with(e);
            if (exempt) continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                // Cuts the line at its first "//", so that a function named in a comment is not
                // reported. The failure message still shows the whole line.
                const auto comment = text.find("//");
                const std::string code = comment == std::string::npos ? text : text.substr(0, comment);
                if (std::regex_search(code, libraryTranscendental()))
                    failures += file + ":" + std::to_string(line) + ": " + text + "\n";
            }
        }
    // Checked after the whole walk, so one run lists every offending line.
    EXPECT_TRUE(failures.empty()) << "use PortableMath instead:\n" << failures;
}

}  // namespace
}  // namespace sr::test
