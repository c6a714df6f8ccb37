/*
 * Spells a level type for the stored keys; a value outside the enumeration reads as FREE.
 */
#include "game/Levels/LevelType.h"

const char* LevelTypeText(LevelType type) {
    switch (type) {
        case LevelType::FREE: return "FREE";
        case LevelType::EASY: return "EASY";
        case LevelType::HARD: return "HARD";
    }
    return "FREE";
}
