#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "support/RunShowroom.h"

namespace sr::test {
namespace {

std::string writeScript(const std::string& dir, const std::string& text) {
    std::string path = dir + "/test.play";
    std::ofstream(path) << text;
    return path;
}

TEST(Program, BadOptionsGiveOneLineErrorAndStatus2) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--seconds", "soon"},
                                          {"--ad-fill", "2"}, {"--network", "wifi"}, {"--seed", "-3"},
                                          {"--resolution", "12x"}, {"--data-dir"}}) {
        auto r = runShowroom(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Program, HeadlessRunOfFixedLengthExitsZero) {
    auto dir = freshDir("fixed");
    auto r = runShowroom({"--headless", "--seconds", "5", "--data-dir", dir, "--stats"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("frames: 300"), std::string::npos) << r.err;
    EXPECT_EQ(runShowroom({"--headless", "--scene", "Nowhere", "--data-dir", dir}).status, 2);
}

TEST(Program, StatsCountFramesFromTheScriptsMeasureLine) {
    auto dir = freshDir("measure");
    auto r = runShowroom({"--headless", "--data-dir", dir, "--stats", "--script",
                          writeScript(dir, "wait 2\nmeasure\nwait 1\nquit\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto at = r.err.find("frames: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    const int frames = std::stoi(r.err.substr(at + 8));
    EXPECT_GE(frames, 59) << r.err;  // one second of 1/60 s frames, not the three of the run
    EXPECT_LE(frames, 62) << r.err;
}

TEST(Program, ScriptFailuresNameTheirLine) {
    auto dir = freshDir("script");
    auto bad = writeScript(dir, "# comment\nwait 0.1\nexpect stored COINS 12\n");
    auto r = runShowroom({"--headless", "--data-dir", dir, "--script", bad});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:3: expected COINS stored as 12, got absent"), std::string::npos) << r.err;

    auto typo = writeScript(dir, "wait 1\njump 3\n");
    r = runShowroom({"--headless", "--data-dir", dir, "--script", typo});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:2: expected a command"), std::string::npos) << r.err;

    auto good = writeScript(dir, "wait 0.5\nexpect absent NOTHING_HERE\nexpect active Canvas yes\nquit\n");
    r = runShowroom({"--headless", "--data-dir", dir, "--script", good});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Program, FaceAndUseSayWhatIsMissing) {
    struct Case {
        const char* scene;
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"MainMenu", "face Canvas\n", "script:1: expected to face Canvas, got no player body in this scene"},
        {"GamePlay", "face NoSuchThing\n", "script:1: expected to face NoSuchThing, got no object of that name"},
        {"GamePlay", "wait 0.5\nlook 0 -40\nwait 1\nuse\n", "script:4: expected something to use, got nothing usable within reach"},
        {"GamePlay", "use 3\n", "script:1: expected 0 argument(s) after use, got 1"},
    };
    for (const Case& c : cases) {
        auto dir = freshDir(std::string("face-use-") + c.scene);
        auto script = writeScript(dir, c.script);
        auto r = runShowroom({"--headless", "--scene", c.scene, "--data-dir", dir, "--script", script});
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

TEST(Program, SecondProcessOnTheSameDataDirectoryIsRefused) {
    auto dir = freshDir("lock");
    int first = startShowroom({"--headless", "--data-dir", dir, "--seconds", "100000"});
    ASSERT_GT(first, 0);
    // The first run has the lock once its settings file exists.
    for (int i = 0; i < 300 && !std::ifstream(dir + "/settings.db"); ++i) usleep(10000);
    auto second = runShowroom({"--headless", "--data-dir", dir, "--seconds", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    kill(first, SIGKILL);
    int st = 0;
    waitpid(first, &st, 0);
    // Once it is gone the directory is free again.
    EXPECT_EQ(runShowroom({"--headless", "--data-dir", dir, "--seconds", "0.1"}).status, 0);
}

}  // namespace
}  // namespace sr::test
