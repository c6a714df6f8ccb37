#pragma once

// The gameplay scene "GamePlay": the showroom, one environment per level, the ramp and client
// templates, the player rig, the HUD canvas and the scene's services and navigator.
namespace game {

void buildGamePlay();

}  // namespace game
