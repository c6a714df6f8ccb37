#pragma once

// Kinds of level list. The names are part of the stored level keys ("EASYLevel2Unlocked").
enum class LevelType {
    FREE = 0,
    EASY = 1,
    HARD = 2,
};

// The value's own name ("EASY"), as the stored keys spell it.
const char* LevelTypeText(LevelType type);
