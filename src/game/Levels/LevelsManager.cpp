/*
 * Keeps level progress in stored keys formed from a level's type name and its index in easyLevels.
 * LevelCompleted writes the unlock flag and the next index, which IsLevelUnlocked and GetNextLevel
 * later read. The index lookup also sets the level's type to EASY, so reading the type before or
 * after it can give a different key.
 */
#include "game/Levels/LevelsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Common/OneInstance.h"
#include "game/State/StoredKeys.h"

sr::Ref<LevelsManager> LevelsManager::Instance;

void LevelsManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();

    // A duplicate brought by a later scene fails the Instance check and so selects no test level.
    if (isTesting && Instance.get() == this) {
        if (currentLevelNumber >= 0 && static_cast<std::size_t>(currentLevelNumber) < easyLevels.size())
            currentSelectedLevel = easyLevels[static_cast<std::size_t>(currentLevelNumber)];
        else
            sr::Log::write("LevelsManager: test level " + std::to_string(currentLevelNumber) + " is not in the list");
    }
}

int LevelsManager::GetLevelIndex(const Level& level) const {
    // The handle is const but its fields are shared, so this write is seen through every copy of
    // the level.
    level->type = LevelType::EASY;
    return easyLevels.indexOf(level);
}

namespace {

namespace stored = game::stored;

game::StoredKey<int> nextLevel() { return stored::NextLevel(LevelTypeText(LevelType::EASY)); }

}  // namespace

LevelsManager::KeyParts LevelsManager::keyPartsOf(const Level& level) const {
    // The type name is read before the index lookup, which sets the type to EASY.
    const char* type = LevelTypeText(level->type);
    return {type, GetLevelIndex(level)};
}

int LevelsManager::NextLevelIndex() const {
    const int next = nextLevel().read();
    if (next >= 0 && static_cast<std::size_t>(next) < easyLevels.size()) return next;
    // An empty list with index 0 is not reported; any other index outside the list is.
    if (!easyLevels.empty() || next != 0)
        sr::Log::write("LevelsManager: stored next level " + std::to_string(next) + " is not among " +
                       std::to_string(easyLevels.size()) + " levels; playing level 0");
    return 0;
}

Level LevelsManager::GetNextLevel(LevelType type) const {
    (void)type;  // progression has one list
    if (easyLevels.empty()) {
        sr::Log::write("LevelsManager: no levels configured");
        // A fresh handle equals no listed level, so GetLevelIndex gives -1 for it.
        return Level{};
    }
    return easyLevels[static_cast<std::size_t>(NextLevelIndex())];
}

bool LevelsManager::IsLevelUnlocked(Level level) const {
    const auto [type, index] = keyPartsOf(level);
    // The first level is open without any stored flag.
    if (index == 0) return true;
    return stored::LevelUnlocked(type, index).read() == 1;
}

void LevelsManager::LevelCompleted() {
    const Level& current = currentSelectedLevel;
    const int i = GetLevelIndex(current);
    const char* type = LevelTypeText(current->type);  // after the lookup: the list's own type
    // The flag past the last level is stored too: a later version with more levels finds it unlocked.
    stored::LevelUnlocked(type, i + 1).write(1);
    // In a list of 5, finishing index 1 stores 2 as next; finishing index 4 gives 5, which is
    // outside the list, so the guide goes off and next returns to 0.
    int n = i + 1;
    if (n < 0 || static_cast<std::size_t>(n) >= easyLevels.size()) {
        stored::SHOW_FOOTSTEP.write(0);
        n = 0;
    }
    nextLevel().write(n);
}

// The getter and the setter both form their key here, so a change to the key's parts reaches
// reading and writing together.
game::StoredKey<int> LevelsManager::starsKey(const Level& level) const {
    const auto [type, index] = keyPartsOf(level);
    return stored::LevelStarsAchieved(type, index);
}
game::StoredKey<float> LevelsManager::timeKey(const Level& level) const {
    const auto [type, index] = keyPartsOf(level);
    return stored::LevelTimeCompleted(type, index);
}

int LevelsManager::GetLevelStarsAchieved(Level level) const { return starsKey(level).read(); }
void LevelsManager::SetLevelStarsAchieved(Level level, int stars) const { starsKey(level).write(stars); }
float LevelsManager::GetLevelTime(Level level) const { return timeKey(level).read(); }
void LevelsManager::SetLevelTime(Level level, float seconds) const { timeKey(level).write(seconds); }
