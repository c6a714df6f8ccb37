#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void registerGameScenes(sr::Engine& engine) {
    engine.scenes().registerScene("MainMenu", [] { sr::SceneObject::create("Canvas"); });
    engine.scenes().registerScene("GamePlay", [] { sr::SceneObject::create("envirment"); });
}

bool startRun(sr::Engine& engine, const std::string& sceneName) {
    if (!engine.scenes().has(sceneName)) return false;
    return engine.scenes().load(sceneName);
}

}  // namespace game
