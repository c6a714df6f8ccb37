#pragma once
#include "script/GameHooks.h"
#include "shell/Options.h"

namespace sr {
class Engine;
}

namespace sr::app {

class ScriptRunner;
class RunStats;

// Steps fixed 1/60 s frames as fast as the machine allows until the script ends, the run's
// seconds are over or the game quits. Returns the process exit status.
int runHeadless(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats,
                const GameHooks& hooks);

}  // namespace sr::app
