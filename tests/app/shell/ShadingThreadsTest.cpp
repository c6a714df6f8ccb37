// Shading threads for a software rasteriser, sized to the cores the machine leaves free.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/ShadingThreads.h"

namespace {

using sr::app::ShadingThreads;

struct ThreadsCase {
    const char* name;
    int usable, online;
    double load;
    int threads;
};

class ShadingThreadsTest : public ::testing::TestWithParam<ThreadsCase> {};

TEST_P(ShadingThreadsTest, FollowTheCoresOtherProgramsLeaveFree) {
    const ThreadsCase& c = GetParam();
    EXPECT_EQ(ShadingThreads::forMachine(c.usable, c.online, c.load), c.threads);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ShadingThreadsTest,
    ::testing::Values(ThreadsCase{"QuietManyCores", 15, 15, 0.3, 12},     // a core kept for the frame thread
                      ThreadsCase{"EightBusyOfFifteen", 15, 15, 8.0, 7},
                      ThreadsCase{"OverloadedManyCores", 15, 15, 45.0, 5},  // a third at least
                      ThreadsCase{"TwoPinnedQuiet", 2, 15, 0.5, 2},
                      ThreadsCase{"TwoPinnedBusy", 2, 15, 30.0, 2},
                      ThreadsCase{"HalfBusyShareOfPinnedCores", 8, 16, 8.0, 4},
                      ThreadsCase{"OneCore", 1, 1, 3.0, 1},
                      ThreadsCase{"NoLoadReading", 15, 15, std::nan(""), 12},
                      ThreadsCase{"NonsenseCounts", 0, 0, -4.0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
