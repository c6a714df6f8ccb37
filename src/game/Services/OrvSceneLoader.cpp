// Placeholder bodies; the scene loader is being written.
#include "game/Services/OrvSceneLoader.h"

#include "engine/core/Engine.h"

sr::Ref<OrvSceneLoader> OrvSceneLoader::Instance;
void OrvSceneLoader::LoadScene(const std::string& sceneName) { sr::Engine::current().scenes().load(sceneName); }
void OrvSceneLoader::onCreated() {
    if (!Instance) Instance = this;
}
sr::Routine OrvSceneLoader::LoadLevel(std::string) { co_return; }
