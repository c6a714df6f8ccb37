#pragma once
#include "script/GameHooks.h"
#include "shell/Options.h"

namespace sr {
class Engine;
}

namespace sr::app {
class ScriptRunner;
class RunStats;
}  // namespace sr::app

namespace sr::app::desktop {

// The real-time front end: a window with the 3D view and the UI, keyboard and mouse, sound.
// Runs until the window closes, the game quits or the play script ends; returns the exit status.
int runDesktop(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats,
               const GameHooks& hooks);

}  // namespace sr::app::desktop
