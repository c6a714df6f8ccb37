#pragma once
#include <string>

namespace sr {
class Engine;
}

namespace sr::app::desktop {

// The game's icon, drawn by its own renderer: the main menu's vehicle on its stand, seen square,
// with rounded corners, written as DIR/NxN/apps/NAME.png for each of 64, 128, 256 and 512 pixels
// (the hicolor theme's layout). The engine has started the main menu; the run needs no display.
// Returns the exit status (0, or 1 with a line on stderr).
int writeIcons(Engine& engine, const std::string& dir, const std::string& name);

}  // namespace sr::app::desktop
