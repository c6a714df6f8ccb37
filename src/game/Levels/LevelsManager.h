#pragma once
#include "engine/core/Behaviour.h"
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

    // Sets level.type to EASY and returns its position in easyLevels, or -1.
    int GetLevelIndex(Level& level) const;

    void onCreated() override;
    bool wantsFrame() const override { return false; }
};
