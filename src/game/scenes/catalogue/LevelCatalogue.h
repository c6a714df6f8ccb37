#pragma once
#include <string>
#include <vector>

#include "game/Levels/LevelsList.h"

namespace sr {
class SceneObject;
}

// The levels: one EASY level per environment around the showroom, in playing order.
namespace game::levels {

struct Definition {
    std::string environment;  // object name of the environment in the gameplay scene
    std::string description;
    float levelTime;  // seconds
    float starsTime;
    float boostSpeed;
};

const std::vector<Definition>& easyDefinitions();

// The EASY list. Each level's levelPrefab is an inactive object under `holder` named after its
// environment, so the record names its environment across scene changes.
LevelsList makeEasyLevels(sr::SceneObject* holder);

// The environment of level `index` of the EASY list (inactive; the gameplay controller shows
// the selected one). Its child "playerPosition" is where the player starts.
sr::SceneObject* buildEnvironment(std::size_t index);

}  // namespace game::levels
