#include "Program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/store/StoredSettings.h"
#include "game/scenes/GameScenes.h"
#include "headless/HeadlessRunner.h"
#include "script/GameBindings.h"
#include "script/ScriptFile.h"
#include "script/ScriptRunner.h"
#include "shell/FinalSave.h"
#include "shell/FrontEnd.h"
#include "shell/Options.h"
#include "shell/Stats.h"
#include "shell/StopSignal.h"

#ifdef SHOWROOM_HAVE_DESKTOP
#include "desktop/DesktopMain.h"
#include "desktop/IconWriter.h"
#endif

namespace sr::app {
namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "showroom: %s\n", message.c_str());
    return 2;
}

// The store is the process-wide current one only while it exists.
struct CurrentStore {
    ~CurrentStore() { StoredSettings::setCurrent(nullptr); }
};

// Reads the play script named by the options, adds its header options and checks its lines.
// Returns the exit status when the run cannot start.
std::optional<int> readScript(const std::vector<std::string>& args, ProgramOptions& opts, ScriptFile& file,
                              std::unique_ptr<ScriptRunner>& script) {
    std::string error;
    if (!file.load(opts.script, error)) return usageError(error);
    if (!file.readHeaders(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!file.hasCommand())
        return usageError("play script '" + opts.script + "' has no command (docs/PLAY-SCRIPTS.md)");
    // A header line that cannot be used is a bad line of the script.
    for (const ScriptFile::ArgsLine& line : file.argLines())
        if (!parseOptions(line.args, error)) {
            std::fprintf(stderr, "script:%d: expected options for this script's run, got %s\n", line.line,
                         error.c_str());
            return 1;
        }
    // The header's options come first, so the command line has the last word.
    std::vector<std::string> all = file.args();
    all.insert(all.end(), args.begin(), args.end());
    auto combined = parseOptions(all, error);
    if (!combined) {
        std::fprintf(stderr, "%s: expected # args: lines that go with the command line, got %s\n", opts.script.c_str(),
                     error.c_str());
        return 1;
    }
    opts = *combined;
    script = std::make_unique<ScriptRunner>();
    if (!script->loadText(file.text(), opts.script, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return std::nullopt;
}

// The icon for packaging: the main menu on a save in memory, drawn offscreen.
int writeIcons(const ProgramOptions& opts, bool desktopBuilt) {
    if (!desktopBuilt) return usageError("this build has no desktop front end to draw the icon with");
    auto store = StoredSettings::inMemory();
    CurrentStore currentStore;
    StoredSettings::setCurrent(store.get());
    Random::seed(opts.seed);
    Engine engine;
    game::registerGameScenes(engine);
    applyPlatformOptions(opts);
    game::startRun(engine, "MainMenu");
#ifdef SHOWROOM_HAVE_DESKTOP
    return desktop::writeIcons(engine, opts.writeIcons, Application::identifier());
#else
    return 1;
#endif
}

}  // namespace

int runProgram(int argc, char** argv) {
    StopSignal::install();
    RunStats stats;
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = parseOptions(args, error);
    if (!parsed) return usageError(error);
    ProgramOptions opts = *parsed;
    if (opts.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("showroom %s\n", SHOWROOM_VERSION);
        return 0;
    }

    ScriptFile file;
    std::unique_ptr<ScriptRunner> script;
    if (!opts.script.empty())
        if (auto refused = readScript(args, opts, file, script)) return *refused;
    Log::setVerbose(opts.verbose);

#ifdef SHOWROOM_HAVE_DESKTOP
    constexpr bool kDesktopBuilt = true;
#else
    constexpr bool kDesktopBuilt = false;
#endif
    if (!opts.writeIcons.empty()) return writeIcons(opts, kDesktopBuilt);
    const auto frontEnd = chooseFrontEnd(opts, kDesktopBuilt, error);
    if (!frontEnd) return usageError(error);

    DataDirectory lock;
    bool madeSave = false;  // settings.db was made by this run
    std::unique_ptr<StoredSettings> store;
    CurrentStore currentStore;
    int status;
    {
        Engine engine;
        game::registerGameScenes(engine);
        // Before anything touches the disk: a refused run leaves no data directory behind.
        if (!engine.scenes().has(opts.scene))
            return usageError("unknown scene '" + opts.scene + "' (MainMenu or GamePlay)");
        // Found out at the end of an hour's run, a report that cannot be written is an hour lost.
        if (!opts.autoplayReport.empty()) {
            std::FILE* report = std::fopen(opts.autoplayReport.c_str(), "a");
            if (!report)
                return usageError("cannot write the autoplay report " + opts.autoplayReport + ": " +
                                  std::strerror(errno));
            std::fclose(report);
        }

        // The bot, and a script that seeds its own save, play on a save in memory unless given a
        // directory: a player's save is never played by them nor seeded.
        const bool inMemory = (opts.autoplay || !file.stored().empty()) && opts.dataDir.empty();
        auto dir = DataDirectory::resolve(opts.dataDir);
        if (inMemory) {
            store = StoredSettings::inMemory();
        } else {
            if (!DataDirectory::ensure(dir, error)) {
                std::fprintf(stderr, "showroom: %s\n", error.c_str());
                return 1;
            }
            if (!lock.lock(dir, error)) {
                if (lock.heldElsewhere()) {
                    std::fprintf(stderr, "showroom: %s\n", error.c_str());
                    return 1;
                }
                // Without the lock the save may not be written (a second game could), but the
                // game can still be played.
                std::fprintf(stderr, "showroom: %s; progress will not be saved\n", error.c_str());
                store = StoredSettings::unsaved("the data directory " + dir.string() + " cannot be used");
            } else {
                if (!opts.headless) Log::openFile((dir / "showroom.log").string());
                std::error_code ec;
                madeSave = !std::filesystem::exists(std::filesystem::symlink_status(dir / "settings.db", ec));
                store = StoredSettings::openFile(dir / "settings.db");
            }
        }
        if (!file.stored().empty()) {
            // Seeding on top of a save would mix the two, and the player's save would be changed.
            if (!store->entries().empty())
                return usageError(dir.string() + " already holds a save; " + opts.script +
                                  " seeds its own (# stored:) and needs an empty data directory, "
                                  "e.g. --data-dir \"$(mktemp -d)\"");
            file.seed(*store);
            store->commit();
        }
        StoredSettings::setCurrent(store.get());
        Random::seed(opts.seed);

        applyPlatformOptions(opts);
        const GameHooks hooks = gameHooks();
        game::startRun(engine, opts.scene);
        if (opts.headless && !script && opts.seconds < 0)
            std::fputs("showroom: headless run without --seconds or --script: it runs until interrupted (Ctrl+C)\n",
                       stderr);
#ifdef SHOWROOM_HAVE_DESKTOP
        if (*frontEnd == FrontEnd::Desktop)
            status = desktop::runDesktop(engine, opts, script.get(), stats, hooks);
        else
#endif
            status = runHeadless(engine, opts, script.get(), stats, hooks);
        // The window asks the player itself; a run nobody watches says so and fails.
        const bool playerAsked =
            *frontEnd == FrontEnd::Desktop && !script && opts.seconds < 0 && !StopSignal::received();
        if (!playerAsked && !FinalSave::runFor(*store, FinalSave::kRetrySeconds)) {
            std::fprintf(stderr, "showroom: %s\n", FinalSave::failure(*store).c_str());
            if (status == 0) status = FinalSave::kProgressLostStatus;
        }
    }
    // A run that stored nothing leaves no empty save in the data directory.
    if (madeSave && store->entries().empty() && !store->hasPending()) {
        const std::filesystem::path file = store->file();
        store.reset();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    }
    if (opts.stats) std::fputs(stats.report().c_str(), stderr);
    return status;
}

}  // namespace sr::app
