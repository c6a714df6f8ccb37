#pragma once

// Scene objects of the device services, for the scene builders.
namespace game {
// Name of the animated value (0 clear .. 1 black) that the front end draws full-screen while the
// scene loader's transition runs; read it with AnimationController::value on "OrvSceneLoader".
inline constexpr const char* kTransitionFadeValue = "fade";

// The run-wide sound, music and rating managers (kept across scenes), with the sound table.
void addRunWideServices();
// The per-scene haptics manager and scene loader (with its transition controller).
void addSceneServices();
}  // namespace game
