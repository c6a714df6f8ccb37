#pragma once
#include <cstddef>
#include <vector>

#include "game/Levels/Level.h"

// An ordered list of levels; positions are the level indices (0-based).
struct LevelsList {
    std::vector<Level> levels;

    std::size_t size() const { return levels.size(); }
    bool empty() const { return levels.empty(); }
    Level& operator[](std::size_t i) { return levels[i]; }
    const Level& operator[](std::size_t i) const { return levels[i]; }
    // Position of the entry that is this very level, or -1.
    int indexOf(const Level& level) const {
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == level) return static_cast<int>(i);
        return -1;
    }
};
