// The program's --autoplay runs: what an hour from a fresh save shows, that a seed repeats it,
// that a broken rule of the game stops the run at once, and that without --data-dir no save
// on disk is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include <glm/glm.hpp>

#include "engine/store/StoredSettings.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {

std::string lineStarting(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line;
    return "";
}

// The number after a phrase of the summary ("levels won 3" reads 3); -1 when absent.
long figure(const std::string& summary, const std::string& phrase) {
    auto at = summary.find(phrase + " ");
    return at == std::string::npos ? -1 : std::stol(summary.substr(at + phrase.size() + 1));
}

// The CSV's rows without the memory columns, which vary from run to run.
std::vector<std::string> playRows(const std::string& csv) {
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) {
        std::size_t cut = row.size();
        for (int commas = 0; commas < 2 && cut != std::string::npos; ++commas) cut = row.rfind(',', cut - 1);
        rows.push_back(row.substr(0, cut));
    }
    return rows;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A save in dir with the showroom bought, named and open, for the ramps a test adds.
std::unique_ptr<StoredSettings> openShowroom(const std::string& dir, const std::string& name) {
    auto store = StoredSettings::openFile(dir + "/settings.db");
    store->setInt("SHOWROOM_PurchasedId", 1);
    store->setString("SHOWROOM_NAME", name);
    store->setInt("CanShowRoomOpen", 1);
    return store;
}

// The hour through tools/soak.sh, which checks the run (status, error lines, memory) and plots
// it; then what the hour must show, and the same seed playing the same minutes again.
TEST(AutoplaySoak, AnHourFromAFreshSaveTradesWinsLevelsAndRepeatsWithItsSeed) {
    const std::string dir = freshDir("autoplay-soak");
    const std::string build = std::filesystem::path(SHOWROOM_BINARY).parent_path().string();
    const std::string command = "SEED=7 bash '" SHOWROOM_SOURCE_DIR "/tools/soak.sh' 1 '" + build + "' '" + dir +
                                "' > '" + dir + "/soak.log' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(dir + "/soak.log");
    EXPECT_TRUE(std::filesystem::file_size(dir + "/soak.png") > 1000);

    const std::string out = readFile(dir + "/soak.out");
    const std::string s = lineStarting(out, "autoplay summary: ");
    EXPECT_NE(lineStarting(out, "autoplay hour 1: "), "") << out;
    EXPECT_EQ(lineStarting(out, "autoplay hour 2: "), "") << out;
    EXPECT_NE(s.find("seed 7, 3600 s"), std::string::npos) << s;
    EXPECT_GE(figure(s, "ramps"), 3) << s;
    EXPECT_GE(figure(s, "vehicles sold"), 100) << s;  // a bot held up by a panel sells a few dozen
    EXPECT_GE(figure(s, "levels won"), 1) << s;
    EXPECT_GT(figure(s, "coins"), figure(s, "from")) << s;

    // The save on disk says the same: bought and named as the summary tells.
    auto store = StoredSettings::openFile(dir + "/data/settings.db");
    EXPECT_EQ(store->getInt("SHOWROOM_PurchasedId", 0), 1);
    const std::string name = store->getString("SHOWROOM_NAME", "");
    EXPECT_FALSE(name.empty());
    EXPECT_NE(s.find("showroom bought as \"" + name + "\""), std::string::npos) << s;

    // One CSV row per game minute under its header; the same seed plays the same minutes again
    // (a shorter second run keeps the test quick: any drift shows within minutes).
    const auto hour = playRows(dir + "/soak.csv");
    ASSERT_EQ(hour.size(), 1u + 60u);
    EXPECT_EQ(hour[0].rfind("minute,coins,", 0), 0u) << hour[0];
    auto again = runShowroom({"--autoplay", "--headless", "--seed", "7", "--seconds", "600", "--data-dir",
                              dir + "/again", "--autoplay-report", dir + "/again.csv"});
    ASSERT_EQ(again.status, 0) << again.err;
    const auto tenMinutes = playRows(dir + "/again.csv");
    ASSERT_EQ(tenMinutes.size(), 1u + 10u);
    EXPECT_EQ(tenMinutes, std::vector<std::string>(hour.begin(), hour.begin() + 11));
}

// Saves that break one of the game's rules, or leave the bot nowhere to go: the run stops with
// the frame, the seed and the rule.
TEST(Autoplay, ABrokenRuleStopsTheRunAndSaysWhereAndWithWhichSeed) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::pair<std::string, float>> floats;  // seeded into the save
        std::string broken;
    };
    const Case cases[] = {
        {"offer without a vehicle for sale",
         {"--scene", "GamePlay"},
         {{"RampPosX0", -7}, {"RampPosY0", 0}, {"RampPosZ0", 5}, {"OfferPrice0", 4900}},
         "Ramp0 is in no trade state"},
        {"the connection panel with no network", {"--network", "none"}, {}, "panel InternetCheck has been current for"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir("autoplay-broken-" + std::to_string(n++));
        {
            auto store = StoredSettings::openFile(dir + "/settings.db");
            store->setInt("SHOWROOM_PurchasedId", 1);
            if (!c.floats.empty()) store->setInt("RampNumber", 1);
            for (const auto& [key, value] : c.floats) store->setFloat(key, value);
            store->commit();
        }
        std::vector<std::string> args{"--autoplay", "--headless", "--seed", "5", "--seconds", "400", "--data-dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = runShowroom(args);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        const std::string line = lineStarting(r.err, "autoplay: invariant broken at frame ");
        EXPECT_NE(line.find("(seed 5, state "), std::string::npos) << r.err;
        EXPECT_NE(line.find(c.broken), std::string::npos) << r.err;
        // The summary still closes the run.
        EXPECT_NE(lineStarting(r.out, "autoplay summary: seed 5"), "") << r.out;
    }
}

// Two ramps rebuilt with open offers on a 5000 asking price: the bot goes to each marker and
// takes 4900 (within 150 of the asking price), turns 4000 down; the sale is counted once.
TEST(Autoplay, OpenOffersAreAnsweredAtTheirRampsByTheThreshold) {
    const std::string dir = freshDir("autoplay-offers");
    {
        auto store = openShowroom(dir, "Offers");
        store->setInt("RampNumber", 2);
        const float offers[] = {4900, 4000};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            store->setFloat("RampPosX" + n, i == 0 ? -7.0f : 7.0f);
            store->setFloat("RampPosY" + n, 0);
            store->setFloat("RampPosZ" + n, 5);
            store->setFloat("SalePrice" + n, 5000);
            store->setFloat("OfferPrice" + n, offers[i]);
            store->setInt("CurrentRampVeicle" + n, 2 + i);
        }
        store->commit();
    }
    auto r = runShowroom({"--autoplay", "--headless", "--seed", "3", "--seconds", "20", "--scene", "GamePlay",
                          "--data-dir", dir});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = lineStarting(r.out, "autoplay summary: ");
    EXPECT_EQ(figure(s, "vehicles sold"), 1) << s;
    EXPECT_NE(s.find("offers accepted 1 rejected 1"), std::string::npos) << s;
}

// Six ramps close together, each with the longest pickup, as a run placed them: the middle of
// Ramp4's zone, where its open offer is answered, is walled in by the cars on the turntables
// beside it. The bot steps into another part of the zone and answers (it walked to the middle
// and back until it gave up).
TEST(Autoplay, AnOfferAtARampWhoseZoneMiddleIsWalledInIsAnswered) {
    const std::string dir = freshDir("autoplay-walled-zone");
    {
        auto store = openShowroom(dir, "Walled");
        const glm::vec2 ramps[] = {{-8.18f, 9.88f}, {6.82f, 9.27f}, {0.44f, 6.85f}, {-10.82f, 5.99f}, {-1.75f, 10.49f}, {-3.70f, 5.25f}};
        store->setInt("RampNumber", 6);
        for (int i = 0; i < 6; ++i) {
            const std::string n = std::to_string(i);
            store->setFloat("RampPosX" + n, ramps[i].x);
            store->setFloat("RampPosZ" + n, ramps[i].y);
            store->setInt("CurrentRampVeicle" + n, 12);
        }
        store->setFloat("SalePrice4", 36400);
        store->setFloat("OfferPrice4", 36358);
        store->commit();
    }
    auto r = runShowroom({"--autoplay", "--headless", "--seed", "1", "--seconds", "60", "--scene", "GamePlay",
                          "--data-dir", dir});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = lineStarting(r.out, "autoplay summary: ");
    EXPECT_NE(s.find("offers accepted 1 "), std::string::npos) << s;
    EXPECT_NE(s.find("sale +10358 on ramp 4"), std::string::npos) << s;
}

// A hand-edited save with every value the game cannot use as it stands: the bot plays on it in
// little memory, and the rows it did not play over are still in the file afterwards (it may buy a
// vehicle for the ramp whose price reads as none).
TEST(Autoplay, ASaveWithValuesTheGameCannotUsePlaysOnAndKeepsThem) {
    const std::string dir = freshDir("autoplay-unusable-values");
    const std::string name(1'000'000, 'W');
    {
        auto store = StoredSettings::openFile(dir + "/settings.db");
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        store->setString("SHOWROOM_NAME", name);
        store->setInt("RampNumber", 2147483647);
        store->setFloat("RampPosX0", std::numeric_limits<float>::infinity());
        store->setFloat("RampPosX1", 7);
        store->setFloat("RampPosZ1", 5);
        store->setFloat("SalePrice1", -5000);
        store->commit();
    }
    auto r = runShowroom({"--autoplay", "--headless", "--seed", "2", "--seconds", "60", "--scene", "GamePlay",
                          "--data-dir", dir});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string memory = lineStarting(r.out, "autoplay memory: ");
    ASSERT_NE(memory, "") << r.out;
    // Gigabytes before (a box mesh for every stroke of the name, a vector a ramp up to the count);
    // tens of megabytes now, a few hundred under the sanitizers.
    EXPECT_LT(std::stod(memory.substr(memory.find("MB now, ") + 8)), 1024.0) << memory << " (peak)";
    auto store = StoredSettings::openFile(dir + "/settings.db");
    EXPECT_TRUE(store->getString("SHOWROOM_NAME") == name);
    EXPECT_EQ(store->getFloat("RampPosX0"), std::numeric_limits<float>::infinity());
}

TEST(Autoplay, WithoutADataDirectoryNoSaveOnDiskIsTouched) {
    const std::string home = freshDir("autoplay-home");
    auto r = runShowroom({"--autoplay", "--headless", "--seconds", "30"},
                         {{"XDG_DATA_HOME", home + "/data"}, {"HOME", home}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(lineStarting(r.out, "autoplay summary: "), "") << r.out;
    EXPECT_FALSE(std::filesystem::exists(home + "/data/showroom"));
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the run wrote under " << home;
}

}  // namespace
}  // namespace sr::test
