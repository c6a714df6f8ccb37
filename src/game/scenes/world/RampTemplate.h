#pragma once
#include "engine/core/Template.h"

// The display ramp: a turntable with the whole catalogue on its child "Vehicles", the price and
// offer labels over it, the offer marker, its effects, the spots for a client, the client-view
// camera and the player, and its zone. Ramps face -Z (toward the glass front).
namespace game {

sr::Template makeRampTemplate();

// Ramp dimensions the showroom layout and the ghost ramp share.
inline constexpr float kRampDiameter = 3.6f;
inline constexpr float kRampHeight = 0.3f;

}  // namespace game
