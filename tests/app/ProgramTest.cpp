#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/store/StoredSettings.h"
#include "support/RunShowroom.h"

namespace sr::test {
namespace {

std::string writeScript(const std::string& dir, const std::string& text, const std::string& name = "test.play") {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// No display of any kind and no video driver chosen: what a server or a bare terminal has.
const EnvChanges kNoDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                               {"SDL_VIDEODRIVER", std::nullopt}};

bool withoutDesktop(const RunResult& r) { return r.err.find("no desktop front end") != std::string::npos; }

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

// Each refusal is one line on stderr with the program's prefix, and leaves no data directory.
TEST(Program, RefusedRunsSayWhyInOneLineAndTouchNoDataDirectory) {
    const std::string base = freshDir("refusals");
    const std::string scripts = base + "/scripts";
    std::filesystem::create_directories(scripts);
    const std::string badStored = writeScript(scripts, "# stored: COINS bool 1\nwait 1\n", "bad-stored.play");
    const std::string badNumber = writeScript(scripts, "wait 0\n# stored: COINS int 12abc\n", "bad-number.play");
    const std::string badArgs = writeScript(scripts, "# args: --bogus\nwait 1\n", "bad-args.play");
    const std::string nested = writeScript(scripts, "# args: --script other.play\n", "nested.play");
    const std::string typo = writeScript(scripts, "jump 3\n", "typo.play");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // a fragment of the line
    };
    const Case cases[] = {
        {{"--seconds", "0x10"}, 2, "showroom: --seconds expects a number of seconds, got '0x10'"},
        {{"--seconds", " 5"}, 2, "--seconds expects a number of seconds"},
        {{"--seconds", "inf"}, 2, "--seconds expects a number of seconds"},
        {{"--ad-latency", "0x1"}, 2, "--ad-latency expects seconds"},
        {{"--resolution", "20000x720"}, 2, "from 320x240 to 16384x16384, got '20000x720'"},
        {{"--script", ""}, 2, "showroom: --script needs a play script file"},
        {{"--script", scripts}, 2, "showroom: play script '" + scripts + "' is a directory"},
        {{"--script", base + "/missing.txt"}, 2, "showroom: cannot read play script '" + base + "/missing.txt'"},
        {{"--scene", "Nope"}, 2, "showroom: unknown scene 'Nope'"},
        {{"--script", badArgs}, 2, "showroom: " + badArgs + ": # args: unknown option '--bogus'"},
        {{"--script", badStored}, 1, "script:1: expected int, float or string after # stored: COINS, got \"bool\""},
        {{"--script", badNumber}, 1, "script:2: expected a whole number for COINS, got \"12abc\""},
        {{"--script", nested}, 1, "script:1: expected options for this script's run, got --script"},
        {{"--script", typo}, 1, "script:1: expected a command (dump, expect, face, goto, look, measure, press, quit,"},
        {{"--autoplay-report", base + "/report.csv"}, 2, "showroom: --autoplay-report needs --autoplay"},
        {{"--autoplay", "--script", typo}, 2, "showroom: --autoplay and --script both drive the player; give one"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = base + "/data" + std::to_string(n++);
        std::vector<std::string> args{"--headless", "--data-dir", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = runShowroom(args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(exists(dir)) << c.message;
    }
}

TEST(Program, ShortHelpIsTheLongOne) {
    auto shortForm = runShowroom({"-h"});
    EXPECT_EQ(shortForm.status, 0);
    EXPECT_EQ(shortForm.out, runShowroom({"--help"}).out);
    EXPECT_NE(shortForm.out.find("-h, --help"), std::string::npos) << shortForm.out;
}

// The header lines prepare the run by themselves: a script run by hand behaves as under ctest.
TEST(Program, ScriptHeadersSeedAnEmptySaveAndAddOptions) {
    const std::string dir = freshDir("headers");
    const std::string script = writeScript(freshDir("headers-script"),
                                           "# args: --scene GamePlay\n"
                                           "# stored: COINS int 52500\n"
                                           "# stored: SHOWROOM_NAME string My  Cars\n"
                                           "# stored: SalePrice0 float 5800.5\n"
                                           "wait 0.5\n"
                                           "expect active image_Pointer yes\n"
                                           "expect stored COINS 52500\n"
                                           "expect stored SHOWROOM_NAME My  Cars\n"
                                           "expect stored SalePrice0 5800.5\n"
                                           "quit\n");
    auto r = runShowroom({"--headless", "--data-dir", dir, "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;

    // The save is there now: a second seeded run on it is refused, and the save stays as it was.
    auto entries = [&] {
        std::string rows;
        auto store = StoredSettings::openFile(std::filesystem::path(dir) / "settings.db");
        for (const auto& e : store->entries()) rows += e.key + "=" + std::to_string(e.i) + "/" + e.s + ";";
        return rows;
    };
    const std::string before = entries();
    r = runShowroom({"--headless", "--data-dir", dir, "--script", script});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("showroom: " + dir + " already holds a save"), std::string::npos) << r.err;
    EXPECT_EQ(entries(), before);

    // A save file without a row counts as empty.
    const std::string emptySave = freshDir("headers-empty-save");
    StoredSettings::openFile(std::filesystem::path(emptySave) / "settings.db")->commit();
    ASSERT_TRUE(exists(emptySave + "/settings.db"));
    EXPECT_EQ(runShowroom({"--headless", "--data-dir", emptySave, "--script", script}).status, 0);

    // The command line comes after the header: its --scene wins, and the main menu has no pointer.
    r = runShowroom({"--headless", "--data-dir", freshDir("headers-override"), "--script", script, "--scene",
                     "MainMenu"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:6: expected image_Pointer active"), std::string::npos) << r.err;
}

TEST(Program, EndlessHeadlessRunSaysSoAtStart) {
    const std::string dir = freshDir("endless");
    const std::string err = dir + "-err";
    int pid = startShowroom({"--headless", "--data-dir", dir}, err);
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 1000 && slurp(err).find('\n') == std::string::npos; ++i) usleep(10000);
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_EQ(slurp(err), "showroom: headless run without --seconds or --script: it runs until interrupted (Ctrl+C)\n");
}

TEST(Program, WindowWithoutADisplayIsRefusedUnlessTheRunEndsByItself) {
    const std::string dir = freshDir("no-display") + "/data";
    auto r = runShowroom({"--data-dir", dir}, kNoDisplay);
    if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("showroom: no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(exists(dir));

    // With --seconds the window is drawn offscreen and the run ends by itself. The ads adapter's
    // chatter goes to the log file only; a render scale it cannot use is said once.
    EnvChanges env = drawingChildEnv();
    env.insert(env.end(), kNoDisplay.begin(), kNoDisplay.end());
    env.push_back({"SHOWROOM_RENDER_SCALE", "abc"});
    r = runShowroom({"--data-dir", dir, "--seconds", "2.5"}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Admob"), std::string::npos) << r.err;
    auto at = r.err.find("SHOWROOM_RENDER_SCALE: expected a number from 0.25 to 1, got 'abc'");
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("SHOWROOM_RENDER_SCALE", at + 1), std::string::npos) << r.err;
    EXPECT_NE(slurp(dir + "/showroom.log").find("LOG - Admob - RequestBanner"), std::string::npos);
}

// The files a windowed run makes in the data directory are the player's alone, like the save,
// even under a umask that would let anyone write them. The run keeps the sanitizers' leak check
// on: the window checks before the graphics driver leaves (see Window's destructor).
TEST(Program, AWindowedRunMakesItsFilesPrivateWhateverTheUmask) {
    const std::string dir = freshDir("private-files") + "/data";
    const EnvChanges env = kNoDisplay;
    const mode_t oldMask = umask(0);
    auto r = runShowroom({"--data-dir", dir, "--seconds", "1.5"}, env);
    umask(oldMask);
    if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* file : {"showroom.log", "controls-hint-shown", "settings.db"}) {
        struct stat st {};
        ASSERT_EQ(stat((dir + "/" + file).c_str(), &st), 0) << file;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file;
    }
}

TEST(Program, AdsAdapterLinesReachTheTerminalOnlyWhenVerbose) {
    const std::string script = writeScript(freshDir("verbose-script"),
                                           "wait 2.5\nexpect log LOG - Admob - Banner Loaded\nquit\n");
    auto quiet = runShowroom({"--headless", "--data-dir", freshDir("quiet"), "--script", script});
    EXPECT_EQ(quiet.status, 0) << quiet.err;  // the lines are kept for scripts and the state dump
    EXPECT_EQ(quiet.err.find("Admob"), std::string::npos) << quiet.err;
    auto verbose = runShowroom({"--headless", "--data-dir", freshDir("verbose"), "--script", script, "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("LOG - Admob - Banner Loaded"), std::string::npos) << verbose.err;
}

// Without a network the simulated ads fail like real ones: no banner ever loads.
TEST(Program, NoNetworkMeansNoAds) {
    const std::string script = writeScript(freshDir("offline-script"),
                                           "wait 3\nexpect log LOG - Admob - Banner Failed Loading\nquit\n");
    auto r = runShowroom({"--headless", "--data-dir", freshDir("offline"), "--network", "none", "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string loaded = writeScript(freshDir("offline-script2"),
                                           "wait 3\nexpect log LOG - Admob - Banner Loaded\nquit\n");
    r = runShowroom({"--headless", "--data-dir", freshDir("offline2"), "--network", "none", "--script", loaded});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("expected a log line containing \"LOG - Admob - Banner Loaded\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sr::test
