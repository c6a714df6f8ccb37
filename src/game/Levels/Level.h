#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/Levels/LevelType.h"

// One level of a list: its environment, time budget and summary. A Level is a handle: every copy
// (the selected level that travels from the menu into the gameplay scene, a panel's copy of the
// list) is the same level, so a change made through one copy is seen through all of them, and
// two levels are equal only when they are the same one, however alike their fields.
class Level {
public:
    struct Fields {
        LevelType type = LevelType::EASY;
        float starsTime = 0;
        float boostSpeed = 0;
        float levelTime = 0;  // seconds
        // Names the gameplay environment; an inactive object kept with the level manager.
        sr::Ref<sr::SceneObject> levelPrefab;
        std::string levelDescription;
    };

    // A new level, different from every other.
    Level() : fields_(std::make_shared<Fields>()) {}
    // Copies only: a moved-from handle would name no level at all.
    Level(const Level&) = default;
    Level& operator=(const Level&) = default;
    // A new level with the same fields as `other`.
    static Level copyOf(const Level& other) {
        Level l;
        *l.fields_ = *other.fields_;
        return l;
    }

    Fields* operator->() const { return fields_.get(); }
    bool operator==(const Level& o) const { return fields_ == o.fields_; }

private:
    std::shared_ptr<Fields> fields_;
};
