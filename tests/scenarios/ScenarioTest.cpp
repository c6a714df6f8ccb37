// Runs every play script in tests/scenarios headless, each in a fresh data directory; each
// must exit 0. Their `# args:` and `# stored:` lines are the program's to read.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunShowroom.h"

namespace sr::test {
namespace {

std::vector<std::string> scenarioFiles() { return playScriptsIn(SHOWROOM_SOURCE_DIR "/tests/scenarios"); }

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsToItsEnd) {
    const std::string path = GetParam();
    const std::string name = std::filesystem::path(path).stem().string();
    // The program reads the script's own header lines, as it does for a run by hand.
    auto r = runShowroom({"--headless", "--data-dir", freshDir("scenario-" + name), "--script", path});
    EXPECT_EQ(r.status, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Play, Scenario, ::testing::ValuesIn(scenarioFiles()),
                         [](const auto& info) {
                             std::string n = std::filesystem::path(info.param).stem().string();
                             for (auto& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
}  // namespace sr::test
