// A game controller in the window, on SDL's offscreen driver with SDL's virtual joystick: the
// play scripts in tests/app/desktop/pad drive it (walking to a zone and pressing its button, a
// whole panel by d-pad), and the game's haptics come out as rumble only while vibration is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/RunShowroom.h"

namespace sr::test {
namespace {

bool withoutDesktop(const RunResult& r) { return r.err.find("no desktop front end") != std::string::npos; }

EnvChanges window() {
    EnvChanges env = drawingChildEnv();
    env.push_back({"SDL_VIDEODRIVER", "offscreen"});
    return env;
}

std::vector<std::string> padScripts() { return playScriptsIn(SHOWROOM_SOURCE_DIR "/tests/app/desktop/pad"); }

class PadScript : public ::testing::TestWithParam<std::string> {};

TEST_P(PadScript, RunsToItsEndInTheWindow) {
    const std::string name = std::filesystem::path(GetParam()).stem().string();
    auto r = runShowroom({"--data-dir", freshDir("pad-" + name), "--script", GetParam()}, window());
    if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
    EXPECT_EQ(r.status, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Pad, PadScript, ::testing::ValuesIn(padScripts()), [](const auto& info) {
    return std::filesystem::path(info.param).stem().string();
});

// The settings button's click feedback is a medium haptic: a medium rumble on the pad that
// pressed it, and none at all with vibration switched off.
TEST(Gamepad, HapticsRumbleThePadOnlyWhileVibrationIsOn) {
    struct Case {
        const char* name;
        int vibration;
        bool rumbles;
    };
    for (const Case& c : {Case{"vibration on", 1, true}, Case{"vibration off", 0, false}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = freshDir(std::string("pad-rumble-") + std::to_string(c.vibration));
        const std::string script = dir + "/rumble.play";
        // No ads: a banner that arrives mid-way would lift the main panel's column under the focus.
        std::ofstream(script) << "# args: --ad-fill 0\n# stored: IsVibrationEnabled int " << c.vibration
                              << "\npad connect\nwait 0.5\npad press Down\npad press Down\npad press Right\npad press A\n"
                                 "wait 0.5\nexpect panel Settings\nquit\n";
        auto r = runShowroom({"--data-dir", dir + "/data", "--script", script, "--verbose"}, window());
        if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
        EXPECT_EQ(r.status, 0) << r.err;
        // 0x7000/0x9000: the medium strength.
        EXPECT_EQ(r.err.find("pad: the virtual pad rumbled 28672/36864") != std::string::npos, c.rumbles) << r.err;
        EXPECT_EQ(r.err.find("pad: rumble") != std::string::npos, c.rumbles) << r.err;
    }
}

TEST(Gamepad, AHeadlessRunHasNoPadAndABadPadLineSaysWhatItTakes) {
    const std::string dir = freshDir("pad-refusals");
    struct Case {
        std::vector<std::string> frontEnd;
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {{"--headless"}, "pad connect", "script:1: expected the virtual pad to take \"connect\", got no window in a headless run"},
        {{}, "pad press A", "script:1: expected the virtual pad to take \"press A\", got no virtual pad (pad connect first)"},
        {{}, "pad connect\npad press Z", "script:2: expected the virtual pad to take \"press Z\", got no pad button Z"},
        {{}, "pad connect\npad stick left 2 0", "script:2: expected the virtual pad to take \"stick left 2 0\", got connect,"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string script = dir + "/bad" + std::to_string(n) + ".play";
        std::ofstream(script) << c.line << "\nquit\n";
        std::vector<std::string> args{"--data-dir", dir + "/data" + std::to_string(n++), "--script", script};
        args.insert(args.end(), c.frontEnd.begin(), c.frontEnd.end());
        auto r = runShowroom(args, window());
        if (withoutDesktop(r)) GTEST_SKIP() << "built without the desktop front end";
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace sr::test
