#pragma once
#include <string>

#include "headless/Options.h"

namespace sr {
class Engine;
}

namespace sr::app {
class ScriptRunner;
class RunStats;
}  // namespace sr::app

namespace sr::app::desktop {

// False with a one-line reason when the window would be drawn offscreen (no display) for a run
// that never ends on its own: only a play script or --seconds may draw without a display.
bool windowPossible(const ProgramOptions& options, std::string& error);

// The real-time front end: a window with the 3D view and the UI, keyboard and mouse, sound.
// Runs until the window closes, the game quits or the play script ends; returns the exit status.
int runDesktop(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats);

}  // namespace sr::app::desktop
