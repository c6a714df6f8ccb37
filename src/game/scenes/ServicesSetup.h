#pragma once

// Scene objects of the device services, for the scene builders.
namespace game {
// The run-wide sound, music and rating managers (kept across scenes), with the sound table.
void addRunWideServices();
// The per-scene haptics manager and scene loader (with its transition controller).
void addSceneServices();
}  // namespace game
