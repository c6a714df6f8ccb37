/*
 * Connects the scene builders to the engine by name and starts a run in any registered scene,
 * preparing what the main menu would otherwise have set up.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/State/DesktopPreferences.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MainMenuScene.h"

namespace game {

void registerGameScenes(sr::Engine& engine) {
    engine.scenes().registerScene("MainMenu", buildMainMenu);
    engine.scenes().registerScene("GamePlay", buildGamePlay);
}

bool startRun(sr::Engine& engine, const std::string& sceneName) {
    if (!engine.scenes().has(sceneName)) return false;
    DesktopPreferences::applyStored();
    if (sceneName != "MainMenu") {
        {
            // The inner block closes this scope before selectNextLevel looks up the managers
            // created in it.
            sr::BuildScope build;
            addRunWideManagers();
        }
        selectNextLevel();  // as the main menu's play button would
    }
    return engine.scenes().load(sceneName);
}

}  // namespace game
