#pragma once

namespace sr::app {

// Fills GameHooks from the game's classes: the navigator's stack and the player rig.
void installGameBindings();

}  // namespace sr::app
