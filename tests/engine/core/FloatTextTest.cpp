/*
 * Checks the conversions between numbers and text in both directions. One table feeds texts to the
 * double and float parsers, a second feeds numbers to the shortest writer at both precisions, and
 * a final sweep joins the two by writing floats and parsing them back. The float results differ
 * from the double ones wherever a value doesn't fit or is rounded, so both tables cover the two
 * types separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/FloatText.h"

namespace sr::test {
namespace {

// An empty value means the text must be refused; zero is a real result and stays distinct from it.
struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class FloatTextParse : public ::testing::TestWithParam<ParseCase> {};

// Only plain decimals are numbers; the rest gets no value rather than a guess.
TEST_P(FloatTextParse, ReadsPlainDecimalsOnly) {
    const auto c = GetParam();
    EXPECT_EQ(FloatText::parseDouble(c.text), c.value) << c.text;
    const auto f = FloatText::parseFloat(c.text);
    // The largest float is about 3.4e38, so "1e300" has a value as a double but must give none as
    // a float. Refused texts take the same branch, since c.value is empty for them.
    if (c.value && std::abs(*c.value) < 1e38)
        EXPECT_EQ(f, static_cast<float>(*c.value)) << c.text;
    else
        EXPECT_FALSE(f.has_value()) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, FloatTextParse,
                         ::testing::Values(ParseCase{"2.5", 2.5}, ParseCase{"-3", -3.0},
                                           ParseCase{"0.1", 0.1}, ParseCase{".5", 0.5}, ParseCase{"5.", 5.0},
                                           ParseCase{"1e3", 1000.0}, ParseCase{"1E-2", 0.01},
                                           ParseCase{"2.5e+1", 25.0}, ParseCase{"0", 0.0},
                                           ParseCase{"1e300", 1e300}, ParseCase{"", std::nullopt},
                                           ParseCase{"-", std::nullopt}, ParseCase{".", std::nullopt},
                                           ParseCase{" 5", std::nullopt}, ParseCase{"5 ", std::nullopt},
                                           ParseCase{"+5", std::nullopt}, ParseCase{"0x10", std::nullopt},
                                           ParseCase{"inf", std::nullopt}, ParseCase{"nan", std::nullopt},
                                           ParseCase{"1e", std::nullopt}, ParseCase{"1e+", std::nullopt},
                                           ParseCase{"1,5", std::nullopt}, ParseCase{"--1", std::nullopt},
                                           ParseCase{"1e400", std::nullopt},
                                           ParseCase{"1.2.3", std::nullopt}));

// asFloat is the text after narrowing: 123456789 becomes the float 123456792, and "123456790" is
// already close enough to read back as it.
struct ShortCase {
    double value;
    const char* asDouble;
    const char* asFloat;
};

class FloatTextShortest : public ::testing::TestWithParam<ShortCase> {};

// The shortest text that reads back the same, fixed unless the exponent form is shorter.
TEST_P(FloatTextShortest, WritesTheShortestTextThatReadsBack) {
    const auto c = GetParam();
    EXPECT_EQ(FloatText::shortest(c.value), c.asDouble);
    // The cast picks the float version and may change the value first: -1e-300 is too small for a
    // float and becomes -0, whose sign is still written.
    EXPECT_EQ(FloatText::shortest(static_cast<float>(c.value)), c.asFloat);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FloatTextShortest,
    ::testing::Values(ShortCase{2.5, "2.5", "2.5"}, ShortCase{-3, "-3", "-3"}, ShortCase{0.1, "0.1", "0.1"},
                      ShortCase{100, "100", "100"}, ShortCase{1e20, "1e+20", "1e+20"}, ShortCase{0, "0", "0"},
                      ShortCase{-0.0, "-0", "-0"}, ShortCase{1.0 / 3, "0.3333333333333333", "0.33333334"},
                      ShortCase{123456789, "123456789", "123456790"}, ShortCase{1e-7, "1e-07", "1e-07"},
                      ShortCase{0.001, "0.001", "0.001"}, ShortCase{1234.5678, "1234.5678", "1234.5677"},
                      ShortCase{-1e-300, "-1e-300", "-0"},
                      ShortCase{std::numeric_limits<double>::infinity(), "inf", "inf"}));

// Every float's shortest text reads back as that float.
TEST(FloatText, ShortestReadsBackForManyValues) {
    // Steps of 37% give about 110 magnitudes. The neighbour towards zero is tried too, so two
    // adjacent floats must not share a text.
    for (float v = 1e-6f; v < 1e9f; v *= 1.37f) {
        for (float x : {v, -v, std::nextafter(v, 0.0f)}) {
            const auto back = FloatText::parseFloat(FloatText::shortest(x));
            // An assertion, because the next line dereferences the optional.
            ASSERT_TRUE(back.has_value()) << FloatText::shortest(x);
            ASSERT_EQ(*back, x) << FloatText::shortest(x);
        }
    }
}

}  // namespace
}  // namespace sr::test
