#pragma once

class GameManager;

// The first-person rig: fpsMain > fpsPlayer (the body tagged "Player": a solid volume, a body
// the clients' crowd walks round, the walking and input components) > fpsMainCamera (camera and
// look control), with the ghost ramp carried in front of the view; and the spawn point
// playerSpwner. Build after the HUD, whose joystick hint the input component hides.
namespace game {

void buildPlayerRig(GameManager& gm);

inline constexpr float kEyeHeight = 1.6f;
// The body's radius as the walk keeps it off solids; the eye is at its middle.
inline constexpr float kBodyRadius = 0.35f;

}  // namespace game
