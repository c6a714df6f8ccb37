#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/State/StoredKey.h"
#include "game/Levels/Level.h"
#include "game/Levels/LevelsList.h"

// Holds the level lists and the level chosen for the next visit to the gameplay scene; one per
// run, kept across scene changes.
class LevelsManager : public sr::Behaviour {
public:
    static sr::Ref<LevelsManager> Instance;

    LevelsList easyLevels;
    LevelsList hardLevels;
    LevelsList freeLevels;
    Level currentSelectedLevel;
    bool isTesting = false;
    int currentLevelNumber = 0;

    // Sets the level's type to EASY (on the level itself, so it sticks) and returns its place
    // in easyLevels, or -1 when it is not one of them.
    int GetLevelIndex(const Level& level) const;
    // easyLevels at the stored next index; the type does not choose the list. An index the list
    // does not hold (a hand-edited save, a shorter list in a later version) selects level 0.
    // Empty list: a default level.
    Level GetNextLevel(LevelType type) const;
    // The stored next index as GetNextLevel uses it (0 when out of range).
    int NextLevelIndex() const;
    bool IsLevelUnlocked(Level level) const;
    // Unlocks the level after currentSelectedLevel and makes it the next one; after the last
    // level the next one is level 0 and the footstep guide is switched off.
    void LevelCompleted();
    int GetLevelStarsAchieved(Level level) const;
    void SetLevelStarsAchieved(Level level, int stars) const;
    float GetLevelTime(Level level) const;
    void SetLevelTime(Level level, float seconds) const;

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    // What a level's stored keys are formed with: its type name (at this moment) and its index.
    struct KeyParts {
        const char* typeName;
        int index;
    };
    KeyParts keyPartsOf(const Level& level) const;
    game::StoredKey<int> starsKey(const Level& level) const;
    game::StoredKey<float> timeKey(const Level& level) const;
};
