#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace sr {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clear();
        Log::setClock([this] { return now; });
    }
    void TearDown() override {
        Log::setClock(nullptr);
        Log::clear();
    }
    double now = 0;
};

// The in-memory copy keeps the newest lines, in order, with their times; what went before is
// gone from it, and clearing starts it over.
TEST_F(LogTest, TheCopyInMemoryKeepsTheNewestLines) {
    struct Case {
        std::size_t written;
        std::size_t firstKept;  // the number of the oldest line still in memory
    };
    const Case cases[] = {
        {1, 0},
        {Log::kKeptLines, 0},
        {Log::kKeptLines + 1, 1},
        {3 * Log::kKeptLines + 7, 2 * Log::kKeptLines + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.written) + " lines written");
        Log::clear();
        for (std::size_t n = 0; n < c.written; ++n) {
            now = static_cast<double>(n);
            (n % 2 ? Log::info : Log::write)("line " + std::to_string(n));
        }
        const auto& lines = Log::lines();
        ASSERT_EQ(lines.size(), c.written - c.firstKept);
        EXPECT_EQ(lines.front().text, "line " + std::to_string(c.firstKept));
        EXPECT_EQ(lines.front().realtime, static_cast<double>(c.firstKept));
        EXPECT_EQ(lines.back().text, "line " + std::to_string(c.written - 1));
        EXPECT_TRUE(Log::contains("line " + std::to_string(c.written - 1)));
        if (c.firstKept > 0) {
            EXPECT_FALSE(Log::contains("line 0"));
        }
    }
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
    Log::write("after");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines().front().text, "after");
}

}  // namespace
}  // namespace sr
