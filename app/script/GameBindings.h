#pragma once
#include "script/GameHooks.h"

namespace sr::app {

// GameHooks over the game's classes: the navigator's stack and the player rig.
GameHooks gameHooks();

}  // namespace sr::app
