#pragma once
#include <vector>

#include "game/Services/OrvSound.h"

namespace game {

// The effects table of the sound manager: one entry per SoundType, with synthesised clips.
// Clips are made once per run and shared by every manager that gets the table.
const std::vector<OrvSound>& soundTable();

}  // namespace game
