/*
 * Exercises the process-wide Application state: starting an external opener for addresses, judging
 * network reachability, parsing its words and restoring settings. The fixture resets that state
 * around each test and supplies a scratch directory. Opener tests install a script or a missing
 * path with setOpener, call openURL, and wait with reapOpeners(true) before looking at what the
 * script left on disk. Reachability is checked with hand-made interface lists, then through the
 * override that takes their place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace sr {
namespace {
namespace fs = std::filesystem;

// Stream iterators keep the spaces and newlines that formatted reads would skip. A file that
// cannot be opened reads as an empty string, so a missing out.txt fails the comparison instead of
// throwing.
std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        Log::clear();
        Application::reset();
        // The process id and test name keep simultaneous runs apart: process 4242 running
        // ReachabilityFollowsTheInterfaces gets sr-app-4242-ReachabilityFollowsTheInterfaces.
        dir = fs::temp_directory_path() / ("sr-app-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was killed may have left this directory behind. A
        // stale out.txt would break the headless test, which expects none.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Openers are waited for before the directory goes, since a script still running would
        // write its out.txt into a tree being deleted.
        Application::reapOpeners(true);
        Application::reset();
        fs::remove_all(dir);
    }
    // An opener that writes what it received (and whether fd 57 reached it) to out.txt.
    fs::path makeRecordingOpener() {
        fs::path script = dir / "opener.sh";
        // printf repeats its format for each argument, so the argument count and the first
        // argument land on separate lines. $$ is the shell's own process id, which makes
        // /proc/$$/fd the list of descriptors the script really has. The temporary stream closes
        // at the end of this statement, so the script is complete before anyone runs it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "{ printf '%s\\n' \"$#\" \"$1\"; "
                                 "if [ -e /proc/$$/fd/57 ]; then echo inherited; else echo closed; fi; } > '"
                              << (dir / "out.txt").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    fs::path dir;
};

TEST_F(ApplicationTest, AddressReachesTheOpenerAsOneUntouchedArgument) {
    Application::setOpener(makeRecordingOpener().string());
    // Descriptors of the game (the save, the run lock) must not leak into a browser it starts.
    int fd = open((dir / "held").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    // F_DUPFD returns the lowest free descriptor from 57 up, so the assertion below also proves
    // that 57 was free. The duplicate has close-on-exec cleared, so a plain fork and exec would
    // pass it on to the opener.
    int high = fcntl(fd, F_DUPFD, 57);
    ASSERT_EQ(high, 57);

    // Spaces, quotes, a semicolon, a pipe and two forms of command substitution would each be
    // acted on if a shell parsed the address. The touch commands would then leave pwned or pwned2
    // behind as evidence.
    const std::string address =
        "https://example.com/a b?q=\"x\"&r='y'; touch " + (dir / "pwned").string() + " $(touch " +
        (dir / "pwned2").string() + ") `id` | cat";
    EXPECT_TRUE(Application::openURL(address));
    EXPECT_EQ(Application::reapOpeners(true), 0);
    close(high);
    close(fd);

    // The expected text reads: one argument, the address byte for byte, and descriptor 57 absent
    // in the script.
    EXPECT_EQ(slurp(dir / "out.txt"), "1\n" + address + "\nclosed\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "pwned2"));
    ASSERT_EQ(Application::openedAddresses().size(), 1u);
    EXPECT_EQ(Application::openedAddresses()[0].address, address);
}

TEST_F(ApplicationTest, HeadlessRunsRecordWithoutStartingTheOpener) {
    Application::setOpener(makeRecordingOpener().string());
    Application::setHeadless(true);
    EXPECT_TRUE(Application::openURL("market://details?id=com.showroom.game"));
    EXPECT_TRUE(Application::openURL("https://example.com/privacy"));
    // Waiting first gives the next check its meaning: had a script been started, it would have
    // finished and written out.txt by now.
    EXPECT_EQ(Application::reapOpeners(true), 0);
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
    ASSERT_EQ(Application::openedAddresses().size(), 2u);
    EXPECT_EQ(Application::openedAddresses()[1].address, "https://example.com/privacy");
}

TEST_F(ApplicationTest, MissingOpenerIsLoggedAndTheOpenStillRecorded) {
    Application::setOpener((dir / "no-such-opener").string());
    // The failure to start the program has to come back through openURL's own result, while the
    // record below is made regardless.
    EXPECT_FALSE(Application::openURL("https://example.com"));
    EXPECT_TRUE(Log::contains("Could not open 'https://example.com'"));
    EXPECT_EQ(Application::openedAddresses().size(), 1u);
}

TEST_F(ApplicationTest, ReachabilityFollowsTheInterfaces) {
    using I = Application::NetworkInterface;
    using R = Reachability;
    // The four flags are, judging by how the constants vary them, up, running, loopback and has an
    // address. An interface must pass all four tests to count as a connection.
    const I lo{"lo", true, true, true, true};
    const I eth{"eth0", true, true, false, true};
    const I wlan{"wlan0", true, true, false, true};
    const I wwan{"wwan0", true, true, false, true};
    const I rmnet{"rmnet_data0", true, true, false, true};
    const I ppp{"ppp0", true, true, false, true};
    const I ethDown{"eth0", false, false, false, true};
    const I ethNotRunning{"eth0", true, false, false, true};
    const I ethNoAddress{"eth0", true, true, false, false};
    struct Case {
        std::vector<I> interfaces;
        R expected;
    };
    // Names starting with wwan, rmnet or ppp count as carrier links here. A local link beats a
    // carrier one even when listed second, as {wwan, wlan} shows.
    const std::vector<Case> cases = {
        {{}, R::NotReachable},
        {{lo}, R::NotReachable},
        {{lo, eth}, R::ViaLocalAreaNetwork},
        {{lo, wwan}, R::ViaCarrierDataNetwork},
        {{rmnet}, R::ViaCarrierDataNetwork},
        {{ppp}, R::ViaCarrierDataNetwork},
        {{wwan, wlan}, R::ViaLocalAreaNetwork},
        {{ethDown}, R::NotReachable},
        {{ethNotRunning}, R::NotReachable},
        {{ethNoAddress, lo}, R::NotReachable},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Application::reachabilityOf(cases[i].interfaces), cases[i].expected) << "case " << i;
}

TEST_F(ApplicationTest, OverrideReplacesTheInterfacesUntilCleared) {
    for (auto r : {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork, Reachability::ViaLocalAreaNetwork}) {
        Application::setReachabilityOverride(r);
        EXPECT_EQ(Application::internetReachability(), r);
    }
    Application::setReachabilityOverride(std::nullopt);
    // The machine's real network is unknown to the test, so the cleared state is compared with a
    // fresh reading of the interfaces instead of a fixed value.
    EXPECT_EQ(Application::internetReachability(), Application::reachabilityFromInterfaces());
}

TEST_F(ApplicationTest, NetworkWordsParseOrGiveOneLineError) {
    std::string error;
    EXPECT_EQ(Application::parseReachability("none", error), Reachability::NotReachable);
    EXPECT_EQ(Application::parseReachability("local", error), Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(Application::parseReachability("carrier", error), Reachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(error.empty());
    // Matching is exact: another case or a trailing space is refused. The error must quote the
    // word as given, so "local " appears as 'local ' with its space visible.
    for (std::string bad : {"wifi", "", "NONE", "local ", "4g"}) {
        error.clear();
        // This checks that the optional holds no value, which differs from NotReachable, the valid
        // result of parsing "none".
        EXPECT_FALSE(Application::parseReachability(bad, error)) << bad;
        EXPECT_NE(error.find("'" + bad + "'"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    for (auto r : {Reachability::NotReachable, Reachability::ViaCarrierDataNetwork, Reachability::ViaLocalAreaNetwork})
        EXPECT_EQ(Application::parseReachability(Application::reachabilityName(r), error), r);
}

TEST_F(ApplicationTest, SettingsHaveDefaultsAndResetRestoresThem) {
    EXPECT_EQ(Application::identifier(), "com.showroom.game");
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::isEditor());
    Application::setIdentifier("com.example.other");
    Application::quit();
    Application::setTargetFrameRate(60);
    Application::keepScreenAwake(true);
    Application::setDevelopmentBuild(true);
    EXPECT_EQ(Application::identifier(), "com.example.other");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::reset();
    EXPECT_EQ(Application::identifier(), "com.showroom.game");
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::screenKeptAwake());
    EXPECT_FALSE(Application::isDevelopmentBuild());
    // Zero and negative values both pass as the default, so the test only fixes that reset drops
    // the 60 set above.
    EXPECT_LE(Application::targetFrameRate(), 0);
    EXPECT_EQ(Application::opener(), "xdg-open");
}

}  // namespace
}  // namespace sr
