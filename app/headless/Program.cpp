/*
 * Runs the program from command line to exit status: parse the options, load the script, claim the
 * data directory, open the settings store, then build the engine and hand it to a front end. Later
 * steps rely on earlier ones, as the store is made current and the random seed set before the
 * engine exists. Bad usage returns 2 and a failed preparation 1; after that the front end's status
 * counts, unless progress could not be saved.
 */
#include "headless/Program.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/store/StoredSettings.h"
#include "game/scenes/GameScenes.h"
#include "headless/FinalSave.h"
#include "headless/FrontEnd.h"
#include "headless/GameBindings.h"
#include "headless/HeadlessRunner.h"
#include "headless/Options.h"
#include "headless/ScriptRunner.h"
#include "headless/Stats.h"

#ifdef SHOWROOM_HAVE_DESKTOP
#include "desktop/DesktopMain.h"
#endif

namespace sr::app {

int runProgram(int argc, char** argv) {
    RunStats stats;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = parseOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 2;
    }
    ProgramOptions opts = *parsed;
    if (opts.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("showroom %s\n", SHOWROOM_VERSION);
        return 0;
    }
#ifndef SHOWROOM_HAVE_DESKTOP
    if (!opts.headless) {
        std::fprintf(stderr, "showroom: this build has no desktop front end; run it with --headless\n");
        return 2;
    }
#endif

    std::unique_ptr<ScriptRunner> script;
    if (!opts.script.empty()) {
        script = std::make_unique<ScriptRunner>();
        // The script is loaded before the data directory is resolved or created, so an unreadable
        // script ends the run without touching it.
        if (!script->load(opts.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }

    auto dir = DataDirectory::resolve(opts.dataDir);
    if (!DataDirectory::ensure(dir, error)) {
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 1;
    }
    // Declared before the store, so it is destroyed after it: the lock object outlives the
    // settings it guards.
    DataDirectory lock;
    std::unique_ptr<StoredSettings> store;
    if (!lock.lock(dir, error)) {
        // Another holder of the directory ends the program; any other lock failure only costs the
        // saving.
        if (lock.heldElsewhere()) {
            std::fprintf(stderr, "showroom: %s\n", error.c_str());
            return 1;
        }
        // Without the lock the save may not be written (a second game could), but the game can
        // still be played.
        std::fprintf(stderr, "showroom: %s; progress will not be saved\n", error.c_str());
        store = StoredSettings::unsaved("the data directory " + dir.string() + " cannot be used");
    } else {
        // The log is opened only under the lock, so two running games do not write to the same
        // file.
        if (!opts.headless) Log::openFile((dir / "showroom.log").string());
        store = StoredSettings::openFile(dir / "settings.db");
    }
    // The store stays owned here and only a plain pointer is handed out, so every way out from now
    // on must set it back to null before store is destroyed.
    StoredSettings::setCurrent(store.get());
    // Seeded before the engine is built, so draws made while the scenes are set up follow the seed
    // too.
    Random::seed(opts.seed);

    int status;
    {
        // The block ends the engine's life while the store is still current, so its teardown after
        // a run can still reach the settings.
        Engine engine;
        applyPlatformOptions(opts);
        installGameBindings();
        game::registerGameScenes(engine);
        if (!game::startRun(engine, opts.scene)) {
            std::fprintf(stderr, "showroom: unknown scene '%s' (MainMenu or GamePlay)\n", opts.scene.c_str());
            StoredSettings::setCurrent(nullptr);
            return 2;
        }
#ifdef SHOWROOM_HAVE_DESKTOP
        if (!opts.headless)
            status = desktop::runDesktop(engine, opts, script.get(), stats);
        else
#endif
            status = runHeadless(engine, opts, script.get(), stats);
        // The window asks the player itself; a run nobody watches says so and fails.
        const bool playerAsked = !opts.headless && !script && opts.seconds < 0;
        // Runs while the engine still exists. With --headless --seconds 5, or with a script in the
        // window, playerAsked is false and the save is tried here.
        if (!playerAsked && !FinalSave::runFor(*store, FinalSave::kRetrySeconds)) {
            std::fprintf(stderr, "showroom: %s\n", FinalSave::failure(*store).c_str());
            // A run that already failed keeps its own status, so a script's failure is not hidden
            // by a lost save.
            if (status == 0) status = FinalSave::kProgressLostStatus;
        }
    }
    StoredSettings::setCurrent(nullptr);
    if (opts.stats) std::fputs(stats.report().c_str(), stderr);
    return status;
}

}  // namespace sr::app
