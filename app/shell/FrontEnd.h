#pragma once
#include <optional>
#include <string>

#include "shell/Options.h"

namespace sr::app {

enum class FrontEnd { Headless, Desktop };

// Which front end runs these options, or nullopt and the one-line reason why none can: a build
// without the desktop, or a window without a display for a run that would never end by itself
// (only --script or --seconds may draw offscreen).
std::optional<FrontEnd> chooseFrontEnd(const ProgramOptions& options, bool desktopBuilt, std::string& error);

// No display that answers and no video driver chosen by the user: a window would be drawn
// offscreen. A DISPLAY or WAYLAND_DISPLAY naming a server that is not there counts as none.
bool withoutDisplay();
// Why there is no display ("DISPLAY=:7 does not answer"), or "" when there is one. Looked at once
// a run.
std::string displayProblem();

// Applies the platform settings of the command line (network, ads, dev build).
void applyPlatformOptions(const ProgramOptions& options);

}  // namespace sr::app
