// The first start's graphics quality: one steady reading from batches of test pictures, and
// the level chosen from it and the machine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/FirstQuality.h"

namespace {

using sr::app::FirstQuality;

struct ReadingCase {
    const char* name;
    std::vector<double> ms;
    double reading;
};

class FirstQualityReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(FirstQualityReadingTest, ABusyMomentDoesNotDecide) {
    EXPECT_DOUBLE_EQ(FirstQuality::reading(GetParam().ms), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FirstQualityReadingTest,
    ::testing::Values(ReadingCase{"Steady", {10, 11, 10, 12, 10, 11, 10, 11, 12, 10, 10, 11, 10, 12, 11}, 11},
                      // A slow stretch spoils one batch and two pictures of another.
                      ReadingCase{"OneBusyBatch", {10, 10, 11, 10, 10, 25, 26, 30, 24, 28, 10, 22, 11, 23, 10}, 11},
                      ReadingCase{"ShortLastBatch", {9, 9, 9, 9, 9, 13, 13, 13, 13, 13, 40, 40}, 13},
                      ReadingCase{"UnreadablePicturesLeftOut", {NAN, 8, -1, 8, 8}, 8},
                      ReadingCase{"NoPictures", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    double reading;
    int cores;
    bool software;
    int level;
};

class FirstQualityChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FirstQualityChoiceTest, PicksALevelThatKeepsItsFrameRate) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(FirstQuality::choose(c.reading, c.cores, c.software), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, FirstQualityChoiceTest,
    ::testing::Values(ChoiceCase{"GraphicsCard", 1.0, 8, false, 3},
                      ChoiceCase{"ManyCoresQuiet", 8.5, 15, true, 2},
                      ChoiceCase{"ManyCoresBusy", 12.0, 15, true, 2},
                      ChoiceCase{"ManyCoresOverloaded", 21.0, 15, true, 1},
                      // Two cores read 11-22 ms from start to start: every one of them low.
                      ChoiceCase{"TwoCoresFastReading", 11.2, 2, true, 1},
                      ChoiceCase{"TwoCoresSlowReading", 21.8, 2, true, 1},
                      ChoiceCase{"FewCoresButFast", 6.0, 2, true, 2},
                      ChoiceCase{"SlowCardOnFewCores", 12.0, 2, false, 2},
                      ChoiceCase{"NoReading", -1.0, 15, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
