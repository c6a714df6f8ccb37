// Runs every play script in tests/scenarios headless; each must exit 0.
// Header comments prepare the run:
//   # args: --scene GamePlay          extra program options
//   # stored: KEY int|float|string VALUE   seeds the save before the game starts
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/StoredSettings.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {

std::vector<std::string> scenarioFiles() {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(SHOWROOM_SOURCE_DIR "/tests/scenarios"))
        if (e.path().extension() == ".play") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsToItsEnd) {
    const std::string path = GetParam();
    const std::string name = std::filesystem::path(path).stem().string();
    const std::string dir = freshDir("scenario-" + name);
    std::vector<std::string> args{"--headless", "--data-dir", dir, "--script", path};
    {
        auto store = StoredSettings::openFile(std::filesystem::path(dir) / "settings.db");
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string hash, kind;
            ls >> hash >> kind;
            if (hash != "#") continue;
            if (kind == "args:") {
                std::string a;
                while (ls >> a) args.push_back(a);
            } else if (kind == "stored:") {
                std::string key, type, value;
                ls >> key >> type;
                std::getline(ls >> std::ws, value);
                if (type == "int") store->setInt(key, std::stoi(value));
                else if (type == "float") store->setFloat(key, std::stof(value));
                else store->setString(key, value);
            }
        }
        store->commit();
    }
    auto r = runShowroom(args);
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
