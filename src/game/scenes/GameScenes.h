#pragma once
#include <string>

namespace sr {
class Engine;
}

namespace game {

// Registers the game's scenes ("MainMenu", "GamePlay") with the engine.
void registerGameScenes(sr::Engine& engine);

// Starts a run in the named scene. A scene that needs the run-wide managers gets them made
// first, as the main menu would make them. False for an unknown scene.
bool startRun(sr::Engine& engine, const std::string& sceneName);

}  // namespace game
