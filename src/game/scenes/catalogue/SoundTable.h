#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/Services/OrvSound.h"

namespace game {

// The effects table of the sound manager: one entry per SoundType, with synthesised clips.
// Clips are made once per run and shared by every manager that gets the table.
const std::vector<OrvSound>& soundTable();

// The background music list: a menu loop and a gameplay loop, made on a worker thread once per
// process and shared by every copy.
const std::vector<sr::AudioClipPtr>& musicTracks();

// The recipes of the game's clips, from the engine's synthesis blocks. Soft waves, short
// envelopes, nothing square.
namespace sounds {

sr::AudioClipPtr click(int variant = 0);  // four variants, wrapping
sr::AudioClipPtr click2();
sr::AudioClipPtr fanfare();
sr::AudioClipPtr doorSweep();
sr::AudioClipPtr soldChime();
sr::AudioClipPtr pop();
sr::AudioClipPtr coinTick(int variant = 0);  // four variants, wrapping
sr::AudioClipPtr footstep(int variant = 0);  // four variants, wrapping

enum class MusicStyle { Menu, Gameplay };
sr::MusicParams musicParams(MusicStyle style, std::uint32_t seed);
sr::AudioClipPtr musicLoop(MusicStyle style, double seconds = 16, std::uint32_t seed = 1);
sr::AudioClipPtr musicLoopInBackground(MusicStyle style, double seconds = 16, std::uint32_t seed = 1);

}  // namespace sounds
}  // namespace game
