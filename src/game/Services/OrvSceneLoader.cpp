#include "game/Services/OrvSceneLoader.h"

#include <utility>

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

sr::Ref<OrvSceneLoader> OrvSceneLoader::Instance;

void OrvSceneLoader::onCreated() {
    if (!Instance) Instance = this;
    transition = object()->get<sr::AnimationController>();
}

void OrvSceneLoader::LoadScene(const std::string& sceneName) {
    if (auto* t = transition.get()) t->setTrigger(kTransitionTrigger);
    // A hidden loader cannot run a routine; the player must still get the scene asked for.
    if (!isShown()) {
        sr::Engine::current().scenes().load(sceneName);
        return;
    }
    startRoutine(LoadLevel(sceneName));
}

sr::Routine OrvSceneLoader::LoadLevel(std::string sceneName) {
    // Real time: the transition runs the same while the game is paused.
    co_await sr::waitRealtime(kTransitionSeconds);
    sr::Engine::current().scenes().load(sceneName);
}
