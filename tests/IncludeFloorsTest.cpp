// The direction of every include in src/: the engine never includes the game or a front end, the
// game never includes a front end, and each of the game's floors includes only its own floor and
// the floors below it (docs/ARCHITECTURE.md, "Floors").
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders, lowest floor first; folders on one line share a floor.
struct Floor {
    // Only the order of the numbers counts: equal levels may include each other, and a lower one
    // may not include a higher one.
    int level;
    std::string_view folder;
};
// Names are matched whole and by case against the first folder under src/game. A new folder needs
// an entry here before its files can include other game headers.
constexpr std::array kFloors = {
    Floor{0, "Common"},   Floor{1, "State"},    Floor{2, "Navigator"}, Floor{2, "Levels"},  Floor{2, "Services"},
    Floor{2, "Ads"},      Floor{3, "Cameras"},  Floor{4, "Showroom"},  Floor{5, "Props"},   Floor{6, "Screens"},
    Floor{7, "scenes"},
};

// Headers of the front ends' libraries, which only app/ may include.
constexpr std::array<std::string_view, 8> kFrontEndHeaders = {"SDL", "GL/", "epoxy/", "imgui", "AL/", "stb", "backends/imgui",
                                                              "glad/"};

// The folder under src/game ("Showroom" for "game/Showroom/GameManager.h"), or nothing.
std::optional<int> floorOf(std::string_view gamePath) {
    // A path without a slash gives npos, and substr then takes the whole path: a file directly in
    // src/game is looked up by its own name and gets no floor.
    const auto slash = gamePath.find('/');
    const std::string_view folder = gamePath.substr(0, slash);
    for (const Floor& f : kFloors)
        if (f.folder == folder) return f.level;
    return std::nullopt;
}

// substr clamps to the length of s, so a string shorter than the prefix compares unequal instead
// of reading past its end.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// What is wrong with `file` (a path under src/, "game/Showroom/GameManager.cpp") including
// `target` (as written, without the quotes or brackets); empty when nothing is.
std::string fault(std::string_view file, std::string_view target, bool angle) {
    const bool engine = startsWith(file, "engine/");
    const bool game = startsWith(file, "game/");
    // Files outside the engine and the game are held to no rule here.
    if (!engine && !game) return {};
    // Comes before the angle test, so that both <AL/al.h> and "imgui.h" are caught. Prefixes are
    // enough: "SDL" covers SDL2/SDL.h.
    for (std::string_view h : kFrontEndHeaders)
        if (startsWith(target, h)) return "a front end's library";
    // Any other bracketed include is taken for a standard or third-party header, such as
    // glm/glm.hpp.
    if (angle) return {};
    // Quoted includes must be written from src/ down, so script/GameHooks.h ends here.
    if (!startsWith(target, "engine/") && !startsWith(target, "game/")) return "outside src/ (a front end or app/)";
    if (engine) return startsWith(target, "game/") ? "the game, from the engine" : std::string();
    // The file is the game's from here on; the engine lies below all its floors.
    if (!startsWith(target, "game/")) return {};
    // Both paths start with "game/" by now, and 5 is its length. "game/State/AppDataManager.h"
    // becomes "State/AppDataManager.h".
    const std::string_view from = file.substr(5), to = target.substr(5);
    const auto a = floorOf(from), b = floorOf(to);
    // The including file is judged first, so game/Garage/Lift.cpp is reported for its own folder
    // even though its target in State has a floor.
    if (!a) return "a file in no floor (add its folder to the floors)";
    if (!b) return "a folder in no floor";
    // Both optionals hold a value here. State (1) including Levels (2) is refused, while Services
    // (2) including Navigator (2) passes.
    if (*b > *a) return "a higher floor";
    return {};
}

struct Include {
    std::string file;  // under src/
    int line;
    std::string target;
    bool angle;
};

std::vector<Include> includesUnder(const fs::path& src) {
    // Group 1 is the opening quote or bracket, group 2 the path between. The anchor at the line's
    // start keeps out an include behind a // comment.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            // Counted before the match, so the first line is 1, as editors show it.
            ++line;
            std::smatch m;
            // The match points into text, which the next getline overwrites, so its parts are
            // copied into strings at once. generic_string gives forward slashes on every platform,
            // which the prefix tests in fault rely on.
            if (std::regex_search(text, m, kInclude))
                out.push_back({fs::relative(entry.path(), src).generic_string(), line, m[2], m[1] == "<"});
        }
    }
    return out;
}

// Checks fault on its own with made-up pairs, which need not exist on disk, so a mistake in the
// rule shows apart from a mistake in the tree.
TEST(IncludeFloors, TheRuleTellsDownFromUp) {
    struct Case {
        const char* file;
        const char* target;
        bool angle;
        bool allowed;
    };
    const Case cases[] = {
        {"game/Showroom/GameManager.cpp", "game/State/AppDataManager.h", false, true},
        {"game/Showroom/GameManager.cpp", "game/Showroom/RampHandler.h", false, true},
        {"game/Services/OrvRateManager.cpp", "game/Navigator/GUIManager.h", false, true},  // one floor
        {"game/scenes/panels/HudPanel.cpp", "game/Screens/Hud/Screen_GameplayHUD.h", false, true},
        {"game/Showroom/GameManager.cpp", "engine/core/Behaviour.h", false, true},
        {"game/Showroom/GameManager.cpp", "glm/glm.hpp", true, true},
        {"game/State/AppDataManager.cpp", "game/Screens/Hud/Screen_GameplayHUD.h", false, false},
        {"game/State/AppDataManager.h", "game/Levels/LevelType.h", false, false},
        {"game/Cameras/SmoothMouseLook.cpp", "game/Showroom/GameManager.h", false, false},
        {"game/Common/ShowHide.h", "game/Navigator/GUIManager.h", false, false},
        {"game/Services/OrvRateManager.cpp", "game/Screens/Utility/Screen_RatingPopUp.h", false, false},
        {"game/Showroom/GameManager.cpp", "game/scenes/world/PlayerRig.h", false, false},
        {"game/Garage/Lift.cpp", "game/State/AppDataManager.h", false, false},  // a folder in no floor
        {"engine/core/Engine.cpp", "game/State/AppDataManager.h", false, false},
        {"engine/audio/AudioSystem.cpp", "AL/al.h", true, false},
        {"game/Services/OrvSoundManager.cpp", "AL/al.h", true, false},
        {"game/Screens/Hud/Screen_GameplayHUD.cpp", "imgui.h", false, false},
        {"game/scenes/kit/UiKit.cpp", "SDL2/SDL.h", true, false},
        {"game/scenes/kit/UiKit.cpp", "epoxy/gl.h", true, false},
        {"game/scenes/GameScenes.cpp", "script/GameHooks.h", false, false},
        {"game/scenes/GameScenes.cpp", "desktop/Renderer.h", false, false},
    };
    // The second call to fault only fills in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(fault(c.file, c.target, c.angle).empty(), c.allowed) << c.file << " including " << c.target << ": "
                                                                       << fault(c.file, c.target, c.angle);
}

TEST(IncludeFloors, EveryIncludeInTheTreePointsDown) {
    const fs::path src = fs::path(SHOWROOM_SOURCE_DIR) / "src";
    const std::vector<Include> includes = includesUnder(src);
    // A wrong path or a pattern that matches nothing would leave no includes to judge and let the
    // test pass, so a minimum is asked for first.
    ASSERT_GT(includes.size(), 100u) << "read " << src;
    // Gathers every bad include before failing, so one run lists them all with file and line.
    std::string faults;
    for (const Include& i : includes)
        if (std::string why = fault(i.file, i.target, i.angle); !why.empty())
            faults += "src/" + i.file + ":" + std::to_string(i.line) + " includes " + i.target + ": " + why + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
