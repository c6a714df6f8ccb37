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

// The stream is a temporary, closed at the end of its statement, so the text is on disk before a
// child reads it. A second script of the same name in the same directory replaces the first.
std::string writeScript(const std::string& dir, const std::string& text, const std::string& name = "test.play") {
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A file that cannot be opened gives an empty string, so a caller may poll for one that does not
// exist yet.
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

// Recognises a build that has no window to open, so that a test can skip instead of fail.
bool withoutDesktop(const RunResult& r) { return r.err.find("no desktop front end") != std::string::npos; }

TEST(Program, BadOptionsGiveOneLineErrorAndStatus2) {
    // The first element spells out its type so that the list's type can be deduced. The last case,
    // --data-dir, lacks its value.
    for (std::vector<std::string> args : {std::vector<std::string>{"--bogus"}, {"--seconds", "soon"},
                                          {"--ad-fill", "2"}, {"--network", "wifi"}, {"--seed", "-3"},
                                          {"--resolution", "12x"}, {"--data-dir"}}) {
        auto r = runShowroom(args);
        EXPECT_EQ(r.status, 2) << args[0];
        // Exactly one newline: the error must not be followed by a usage text.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Program, HeadlessRunOfFixedLengthExitsZero) {
    auto dir = freshDir("fixed");
    auto r = runShowroom({"--headless", "--seconds", "5", "--data-dir", dir, "--stats"});
    EXPECT_EQ(r.status, 0) << r.err;
    // 5 seconds of 1/60 s frames make 300.
    EXPECT_NE(r.err.find("frames: 300"), std::string::npos) << r.err;
    EXPECT_EQ(runShowroom({"--headless", "--scene", "Nowhere", "--data-dir", dir}).status, 2);
}

// The script waits 2 seconds, measures, then waits 1 more: about 60 frames should be counted,
// where the whole run would give about 180.
TEST(Program, StatsCountFramesFromTheScriptsMeasureLine) {
    auto dir = freshDir("measure");
    auto r = runShowroom({"--headless", "--data-dir", dir, "--stats", "--script",
                          writeScript(dir, "wait 2\nmeasure\nwait 1\nquit\n")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto at = r.err.find("frames: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    // 8 is the length of "frames: "; stoi stops at the first character that is no digit.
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

    // Overwrites the first script under the same name, which is fine as its run has ended.
    auto typo = writeScript(dir, "wait 1\njump 3\n");
    r = runShowroom({"--headless", "--data-dir", dir, "--script", typo});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:2: expected a command"), std::string::npos) << r.err;

    // The counterpart: expectations that hold, then quit, must give status 0, so the failures
    // above come from the scripts' contents.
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
    // Each script fails for a different reason: no player in the scene, no such object, nothing in
    // reach, a wrong number of arguments. The third fails on its fourth line, so the waits and the
    // look before it must have passed.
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
    // Far longer than the test takes, so the first run still holds the directory when the second
    // one starts.
    int first = startShowroom({"--headless", "--data-dir", dir, "--seconds", "100000"});
    // The pid goes to kill below, where 0 or a negative number would signal a whole group of
    // processes.
    ASSERT_GT(first, 0);
    // The first run has the lock once its settings file exists.
    for (int i = 0; i < 300 && !std::ifstream(dir + "/settings.db"); ++i) usleep(10000);
    // The short length makes this run end by itself even if it is not refused, so the test cannot
    // hang here.
    auto second = runShowroom({"--headless", "--data-dir", dir, "--seconds", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    // SIGKILL leaves the program no chance to clean up, so the lock has to vanish with the
    // process.
    kill(first, SIGKILL);
    int st = 0;
    // Waits until the process is really gone; without this the next run could still meet the lock.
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
    const std::string empty = writeScript(scripts, "", "empty.play");
    const std::string onlyComments = writeScript(scripts, "# args: --scene GamePlay\n\n  # wait 3\n", "comments.play");
    const std::string autoplayArgs = writeScript(scripts, "# args: --autoplay\nwait 1\n", "autoplay-args.play");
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
        {{"--script", badArgs}, 1, "script:1: expected options for this script's run, got unknown option '--bogus'"},
        {{"--script", badStored}, 1, "script:1: expected int, float or string after # stored: COINS, got \"bool\""},
        {{"--script", badNumber}, 1, "script:2: expected a whole number for COINS, got \"12abc\""},
        {{"--script", nested}, 1, "script:1: expected options for this script's run, got --script"},
        {{"--script", typo}, 1, "script:1: expected a command (dump, expect, face, goto, look, measure, pad, press, quit,"},
        {{"--autoplay-report", base + "/report.csv"}, 2, "showroom: --autoplay-report needs --autoplay"},
        {{"--autoplay", "--script", typo}, 2, "showroom: --autoplay and --script both drive the player; give one"},
        {{"--script", empty}, 2, "showroom: play script '" + empty + "' has no command"},
        {{"--script", onlyComments}, 2, "showroom: play script '" + onlyComments + "' has no command"},
        {{"--script", autoplayArgs}, 1, autoplayArgs + ": expected # args: lines that go with the command line, got "
                                        "--autoplay and --script both drive the player"},
        {{"--data-dir", "--headless"}, 2, "showroom: --data-dir needs a value, got the option --headless"},
        {{"--seconds=soon"}, 2, "showroom: --seconds expects a number of seconds, got 'soon'"},
        {{"--headless=yes"}, 2, "showroom: --headless takes no value, got '--headless=yes'"},
        {{"--autoplay", "--autoplay-report", base + "/no-such-dir/report.csv"}, 2,
         "showroom: cannot write the autoplay report " + base + "/no-such-dir/report.csv: No such file or directory"},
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
    // Compares the whole text, so the two forms cannot drift apart.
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
        // The store is local to the lambda, so the test does not keep the save open while the next
        // child runs.
        auto store = StoredSettings::openFile(std::filesystem::path(dir) / "settings.db");
        for (const auto& e : store->entries()) rows += e.key + "=" + std::to_string(e.i) + "/" + e.s + ";";
        return rows;
    };
    const std::string before = entries();
    r = runShowroom({"--headless", "--data-dir", dir, "--script", script});
    // 2 and not 1: the run is refused at setup, not failed by a line of the script.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("showroom: " + dir + " already holds a save"), std::string::npos) << r.err;
    EXPECT_EQ(entries(), before);

    // A save file without a row counts as empty.
    const std::string emptySave = freshDir("headers-empty-save");
    // Committing without having set anything still creates the file, as the assertion below
    // confirms, and leaves it without rows.
    StoredSettings::openFile(std::filesystem::path(emptySave) / "settings.db")->commit();
    ASSERT_TRUE(exists(emptySave + "/settings.db"));
    EXPECT_EQ(runShowroom({"--headless", "--data-dir", emptySave, "--script", script}).status, 0);

    // The command line comes after the header: its --scene wins, and the main menu has no pointer.
    r = runShowroom({"--headless", "--data-dir", freshDir("headers-override"), "--script", script, "--scene",
                     "MainMenu"});
    // 1 means that the run did start and a script line failed, so the override itself was
    // accepted.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:6: expected image_Pointer active"), std::string::npos) << r.err;
}

TEST(Program, EndlessHeadlessRunSaysSoAtStart) {
    const std::string dir = freshDir("endless");
    // Lies beside the data directory, not inside it.
    const std::string err = dir + "-err";
    int pid = startShowroom({"--headless", "--data-dir", dir}, err);
    ASSERT_GT(pid, 0);
    // Polls for a complete line, up to 1000 times 10 ms, about 10 seconds. The file may not exist
    // at first, which slurp reads as empty.
    for (int i = 0; i < 1000 && slurp(err).find('\n') == std::string::npos; ++i) usleep(10000);
    // The run has no end of its own, so it is killed as soon as its line is there or the wait is
    // over.
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);
    // Compares the whole output, so any further line on stderr fails the test too.
    EXPECT_EQ(slurp(err), "showroom: headless run without --seconds or --script: it runs until interrupted (Ctrl+C)\n");
}

TEST(Program, WindowWithoutADisplayIsRefusedUnlessTheRunEndsByItself) {
    // The "data" folder is not created here, so that its absence after the refusal means
    // something.
    const std::string dir = freshDir("no-display") + "/data";
    auto r = runShowroom({"--data-dir", dir}, kNoDisplay);
    // Comes before the status check, since a build without the front end refuses for another
    // reason.
    if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("showroom: no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(exists(dir));

    // With --seconds the window is drawn offscreen and the run ends by itself. The ads adapter's
    // chatter goes to the log file only; a render scale it cannot use is said once.
    EnvChanges env = drawingChildEnv();
    // Keeps the display variables unset for the run that draws as well.
    env.insert(env.end(), kNoDisplay.begin(), kNoDisplay.end());
    env.push_back({"SHOWROOM_RENDER_SCALE", "abc"});
    r = runShowroom({"--data-dir", dir, "--seconds", "2.5"}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Admob"), std::string::npos) << r.err;
    auto at = r.err.find("SHOWROOM_RENDER_SCALE: expected a number from 0.25 to 1, got 'abc'");
    EXPECT_NE(at, std::string::npos) << r.err;
    // Searches on from just after the first hit, so a second mention fails. If there was no first
    // hit, npos + 1 wraps to 0 and the whole text is searched.
    EXPECT_EQ(r.err.find("SHOWROOM_RENDER_SCALE", at + 1), std::string::npos) << r.err;
    // Shows that the adapter did write its lines, so their absence from stderr above is not just a
    // run without ads.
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
    // The script itself checks that the banner line was logged. Both runs use it, so --verbose is
    // the only option that differs besides the data directory.
    const std::string script = writeScript(freshDir("verbose-script"),
                                           "wait 2.5\nexpect log LOG - Admob - Banner Loaded\nquit\n");
    // Status 0 proves that the line was logged, so its absence from stderr means it was held back.
    auto quiet = runShowroom({"--headless", "--data-dir", freshDir("quiet"), "--script", script});
    EXPECT_EQ(quiet.status, 0) << quiet.err;  // the lines are kept for scripts and the state dump
    EXPECT_EQ(quiet.err.find("Admob"), std::string::npos) << quiet.err;
    auto verbose = runShowroom({"--headless", "--data-dir", freshDir("verbose"), "--script", script, "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("LOG - Admob - Banner Loaded"), std::string::npos) << verbose.err;
}

// The game's own records are info lines, as the ads adapter's are (the soak run covers the
// clients that give up on a ramp: any stderr line fails it).
TEST(Program, GameRecordsReachTheTerminalOnlyWhenVerbose) {
    const struct {
        const char* scenario;
        const char* record;
    } cases[] = {
        {"showroom_three_stored_ramps", "Pos x= "},
        {"level_1_city_street", "Level Time= "},
        {"level_select_first_run", "Current Level="},
    };
    for (const auto& c : cases) {
        const std::string script = std::string(SHOWROOM_SOURCE_DIR "/tests/scenarios/") + c.scenario + ".play";
        auto quiet = runShowroom({"--headless", "--data-dir", freshDir("records-quiet"), "--script", script});
        EXPECT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.err.find(c.record), std::string::npos) << c.scenario << ": " << quiet.err;
        auto verbose =
            runShowroom({"--headless", "--data-dir", freshDir("records-verbose"), "--script", script, "--verbose"});
        EXPECT_NE(verbose.err.find(c.record), std::string::npos) << c.scenario << ": " << verbose.err;
    }
}

// Without a network the simulated ads fail like real ones: no banner ever loads.
TEST(Program, NoNetworkMeansNoAds) {
    // 3 seconds is longer than the 2.5 in which the banner loads with a network in the test above,
    // so a load would have had time to show.
    const std::string script = writeScript(freshDir("offline-script"),
                                           "wait 3\nexpect log LOG - Admob - Banner Failed Loading\nquit\n");
    auto r = runShowroom({"--headless", "--data-dir", freshDir("offline"), "--network", "none", "--script", script});
    EXPECT_EQ(r.status, 0) << r.err;
    // The reverse check: a script that waits for the loaded line must fail. Finding the failure
    // line alone would not rule out a banner that loaded as well.
    const std::string loaded = writeScript(freshDir("offline-script2"),
                                           "wait 3\nexpect log LOG - Admob - Banner Loaded\nquit\n");
    r = runShowroom({"--headless", "--data-dir", freshDir("offline2"), "--network", "none", "--script", loaded});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("expected a log line containing \"LOG - Admob - Banner Loaded\""), std::string::npos) << r.err;
}

// Forms a newcomer writes that mean what they say.
TEST(Program, OptionsWithEqualsAndScriptsWithAByteOrderMarkRun) {
    const std::string dir = freshDir("forms");
    auto r = runShowroom({"--headless", "--seconds=0.5", "--data-dir=" + dir + "/data", "--stats"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("frames: 30"), std::string::npos) << r.err;
    // The mark is not part of line 1: its header still counts.
    const std::string bom = writeScript(dir, "\xEF\xBB\xBF# args: --scene GamePlay\nwait 0.5\nexpect active image_Pointer yes\nquit\n");
    r = runShowroom({"--headless", "--data-dir", dir + "/bom", "--script", bom});
    EXPECT_EQ(r.status, 0) << r.err;
}

// A run leaves the player's data directory as it found it unless it has something to keep.
TEST(Program, RunsThatStoreNothingLeaveNoSaveAndScenariosSeedNoPlayersSave) {
    const std::string dir = freshDir("nothing-stored");
    EXPECT_EQ(runShowroom({"--headless", "--seconds", "1", "--data-dir", dir}).status, 0);
    EXPECT_FALSE(exists(dir + "/settings.db"));
    EXPECT_FALSE(exists(dir + "/settings.db-wal"));
    // A change is kept.
    const std::string change = writeScript(freshDir("nothing-stored-script"),
                                           "press Button_SettingClicked\nwait 0.5\nslide soundSlider 0.25\nquit\n");
    EXPECT_EQ(runShowroom({"--headless", "--data-dir", dir, "--script", change}).status, 0);
    EXPECT_NEAR(StoredSettings::openFile(dir + "/settings.db")->getFloat("SOUND_VOLUME", -1), 0.25f, 1e-6f);

    // A scenario with # stored: lines and no --data-dir plays on a save of its own: the player's
    // directory (here an empty home) is not made, let alone seeded.
    const std::string home = freshDir("scenario-home");
    const std::string seeded = writeScript(freshDir("scenario-home-script"),
                                           "# stored: COINS int 777\nwait 0.2\nexpect stored COINS 777\nquit\n");
    auto r = runShowroom({"--headless", "--script", seeded}, {{"XDG_DATA_HOME", home + "/data"}, {"HOME", home}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the scenario wrote under " << home;
}

// SIGINT and SIGTERM end a run where it stands, in the window as headless: after the final save,
// with 128 + the signal's number, an autoplay run with its summary. The main menu does not answer
// with its exit question.
TEST(Program, SignalsEndTheRunAfterTheFinalSaveWithTheSameStatusEverywhere) {
    struct Case {
        const char* name;
        bool window;
        bool autoplay;
        int signal;
    };
    const Case cases[] = {
        {"headless-term", false, false, SIGTERM},
        {"headless-int", false, false, SIGINT},
        {"headless-autoplay-int", false, true, SIGINT},
        {"window-menu-term", true, false, SIGTERM},
        {"window-menu-int", true, false, SIGINT},
    };
    EnvChanges window = drawingChildEnv();
    window.push_back({"SDL_VIDEODRIVER", "offscreen"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir(std::string("signal-") + c.name);
        const std::string ready = dir + "/ready.json";
        std::vector<std::string> args{"--data-dir", dir + "/data"};
        if (!c.window) args.push_back("--headless");
        if (c.autoplay) {
            // Endless: only the signal ends it. Ready once the bot has changed the save.
            args.push_back("--autoplay");
        } else {
            args.push_back("--script");
            args.push_back(writeScript(dir, "press Button_SettingClicked\nwait 0.5\nslide soundSlider 0.25\ndump " +
                                                ready + "\nwait 100000\n"));
        }
        const RunResult r = signalShowroom(args, c.window ? window : EnvChanges{},
                                           c.autoplay ? dir + "/data/settings.db" : ready, c.signal);
        if (withoutDesktop(r)) continue;
        EXPECT_EQ(r.status, 128 + c.signal) << r.err;
        EXPECT_EQ(r.err.find("could not be saved"), std::string::npos) << r.err;
        if (c.autoplay) {
            EXPECT_NE(r.out.find("autoplay summary: seed 1"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("autoplay clients: "), std::string::npos) << r.out;
        } else {
            EXPECT_NEAR(StoredSettings::openFile(dir + "/data/settings.db")->getFloat("SOUND_VOLUME", -1), 0.25f, 1e-6f);
        }
    }
}

// A DISPLAY naming a server that is not there is no display: refused as without one, and a run
// that ends by itself draws offscreen instead of waiting on it.
TEST(Program, DisplayThatDoesNotAnswerCountsAsNone) {
    EnvChanges dead = kNoDisplay;
    dead.push_back({"DISPLAY", ":12345"});
    const std::string dir = freshDir("dead-display") + "/data";
    auto r = runShowroom({"--data-dir", dir}, dead);
    if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("showroom: no display to open the window on (DISPLAY=:12345 does not answer)"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(exists(dir));

    EnvChanges deadWayland = kNoDisplay;
    deadWayland.push_back({"WAYLAND_DISPLAY", "no-such-wayland-socket"});
    r = runShowroom({"--data-dir", dir}, deadWayland);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("(WAYLAND_DISPLAY=no-such-wayland-socket does not answer)"), std::string::npos) << r.err;

    EnvChanges drawing = drawingChildEnv();
    drawing.insert(drawing.end(), dead.begin(), dead.end());
    r = runShowroom({"--data-dir", dir, "--seconds", "0.5"}, drawing);
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
}  // namespace sr::test
