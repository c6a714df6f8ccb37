#include "game/Levels/LevelsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/StoredSettings.h"
#include "game/Common/OneInstance.h"
#include "game/State/AppDataManager.h"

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

namespace {
sr::StoredSettings& store() { return sr::StoredSettings::current(); }
const std::string kNextLevelKey = std::string("Next") + LevelTypeText(LevelType::EASY) + "Level";
std::string keyOf(LevelType type, int index, const char* suffix) {
    return std::string(LevelTypeText(type)) + "Level" + std::to_string(index) + suffix;
}
}  // namespace

std::string LevelsManager::LevelKey(Level& level, const char* suffix) const {
    // The type name is read before the index lookup, which sets the type to EASY.
    const LevelType type = level.type;
    return keyOf(type, GetLevelIndex(level), suffix);
}

int LevelsManager::NextLevelIndex() const {
    const int stored = store().getInt(kNextLevelKey, 0);
    if (stored >= 0 && static_cast<std::size_t>(stored) < easyLevels.size()) return stored;
    if (!easyLevels.empty() || stored != 0)
        sr::Log::write("LevelsManager: stored next level " + std::to_string(stored) + " is not among " +
                       std::to_string(easyLevels.size()) + " levels; playing level 0");
    return 0;
}

Level LevelsManager::GetNextLevel(LevelType type) const {
    (void)type;  // progression has one list
    if (easyLevels.empty()) {
        sr::Log::write("LevelsManager: no levels configured");
        return Level{};
    }
    return easyLevels[static_cast<std::size_t>(NextLevelIndex())];
}

bool LevelsManager::IsLevelUnlocked(Level level) const {
    if (GetLevelIndex(level) == 0) return true;
    return store().getInt(LevelKey(level, "Unlocked"), 0) == 1;
}

void LevelsManager::LevelCompleted() {
    Level current = currentSelectedLevel;
    const int i = GetLevelIndex(current);
    // The flag past the last level is stored too: a later version with more levels finds it unlocked.
    store().setInt(keyOf(current.type, i + 1, "Unlocked"), 1);
    int n = i + 1;
    if (n < 0 || static_cast<std::size_t>(n) >= easyLevels.size()) {
        if (auto* data = AppDataManager::Instance.get()) data->SHOW_FOOTSTEP(0);
        else store().setInt("SHOW_FOOTSTEP", 0);
        n = 0;
    }
    store().setInt(kNextLevelKey, n);
}

int LevelsManager::GetLevelStarsAchieved(Level level) const { return store().getInt(LevelKey(level, "StarsAchieved"), 0); }
void LevelsManager::SetLevelStarsAchieved(Level level, int stars) const { store().setInt(LevelKey(level, "StarsAchieved"), stars); }
float LevelsManager::GetLevelTime(Level level) const { return store().getFloat(LevelKey(level, "TimeCompleted"), 0.0f); }
void LevelsManager::SetLevelTime(Level level, float seconds) const { store().setFloat(LevelKey(level, "TimeCompleted"), seconds); }
