#include "game/Levels/LevelsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Common/OneInstance.h"

sr::Ref<LevelsManager> LevelsManager::Instance;

void LevelsManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();

    if (isTesting && Instance.get() == this) {
        if (currentLevelNumber >= 0 && static_cast<std::size_t>(currentLevelNumber) < easyLevels.size())
            currentSelectedLevel = easyLevels[static_cast<std::size_t>(currentLevelNumber)];
        else
            sr::Log::write("LevelsManager: test level " + std::to_string(currentLevelNumber) + " is not in the list");
    }
}

int LevelsManager::GetLevelIndex(Level& level) const {
    level.type = LevelType::EASY;
    return easyLevels.indexOf(level);
}
