/*
 * Checks digit grouping of 64-bit integers, first with an explicit or default separator, then with
 * the shared one that grouped() reads. An override stays in force until std::nullopt clears it, so
 * the second test ends by undoing its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/tween/NumberFormat.h"

namespace sr {
namespace {

TEST(NumberFormatTest, ThousandsTable) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The minimum has no positive int64 counterpart, so plain negation would overflow on that row.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1234, "-1,234"},
        {-999, "-999"},
        {52500, "52,500"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::thousands(c.value), c.text) << c.value;
    EXPECT_EQ(NumberFormat::thousands(1234567, "."), "1.234.567");
    // The literal is split because a hex escape swallows following hex digits: "\xAF" directly
    // before 234 would read as one oversized escape.
    EXPECT_EQ(NumberFormat::thousands(1234567, "\xE2\x80\xAF"),
              "1\xE2\x80\xAF"
              "234\xE2\x80\xAF"
              "567");
}

TEST(NumberFormatTest, PlayersSeparatorIsAlwaysUsableAndCanBeFixed) {
    const std::string& sep = NumberFormat::separator();
    EXPECT_FALSE(sep.empty());
    EXPECT_EQ(NumberFormat::grouped(52500), "52" + sep + "500");
    NumberFormat::overrideSeparator(".");
    EXPECT_EQ(NumberFormat::grouped(52500), "52.500");
    NumberFormat::overrideSeparator(std::nullopt);
    EXPECT_EQ(NumberFormat::separator(), sep);
}

}  // namespace
}  // namespace sr
