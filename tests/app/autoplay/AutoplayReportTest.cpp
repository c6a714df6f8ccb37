// The report's lines fall on their game hour and minute when time comes in 60 Hz frames, whose
// sum drifts off the exact hour.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "autoplay/AutoplayReport.h"
#include "support/RunShowroom.h"

namespace sr::app {
namespace {

std::string readAll(std::FILE* f) {
    std::rewind(f);
    std::string out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    return out;
}

int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AutoplayReport, OneLineAnHourAndOneRowAMinuteOverFixedFrames) {
    const std::string csv = test::freshDir("autoplay-report") + "/r.csv";
    std::FILE* lines = std::tmpfile();
    ASSERT_NE(lines, nullptr);
    {
        AutoplayReport report(lines, csv);
        AutoplayFigures f;
        double t = 0;
        for (int frame = 0; frame < 2 * 3600 * 60 + 30; ++frame) {
            t += 1.0 / 60;
            f.gameSeconds = t;
            f.coins = frame / 60;
            report.frame(f);
        }
        report.summary(f, 7);
    }
    const std::string out = readAll(lines);
    std::fclose(lines);
    EXPECT_EQ(countOf(out, "autoplay hour "), 2) << out;
    // The first hour's line carries the balance of its own frame, not of the next.
    EXPECT_NE(out.find("autoplay hour 1: coins 3599,"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay summary: seed 7, 7200 s"), std::string::npos) << out;

    std::FILE* rows = std::fopen(csv.c_str(), "r");
    ASSERT_NE(rows, nullptr);
    const std::string table = readAll(rows);
    std::fclose(rows);
    EXPECT_EQ(countOf(table, "\n"), 1 + 120);
    EXPECT_NE(table.find("\n60,3599,"), std::string::npos);
}

}  // namespace
}  // namespace sr::app
