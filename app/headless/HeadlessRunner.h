#pragma once
#include "headless/Options.h"

namespace sr {
class Engine;
}

namespace sr::app {

class ScriptRunner;
class RunStats;

// Steps fixed 1/60 s frames as fast as the machine allows until the script ends, the run's
// seconds are over or the game quits. Returns the process exit status.
int runHeadless(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats);

}  // namespace sr::app
