#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/Levels/LevelType.h"

// One level of a list: its environment, time budget and summary. A plain record that is
// copied around (the selected level travels from the menu into the gameplay scene).
struct Level {
    LevelType type = LevelType::EASY;
    float starsTime = 0;
    float boostSpeed = 0;
    float levelTime = 0;  // seconds
    // Names the gameplay environment; an inactive object kept with the level manager.
    sr::Ref<sr::SceneObject> levelPrefab;
    std::string levelDescription;

    // Two copies stand for the same level when every field agrees (the environment by identity).
    bool operator==(const Level& o) const {
        return type == o.type && starsTime == o.starsTime && boostSpeed == o.boostSpeed && levelTime == o.levelTime &&
               levelPrefab.get() == o.levelPrefab.get() && levelDescription == o.levelDescription;
    }
};
