#pragma once
#include <glm/glm.hpp>

#include "engine/core/Template.h"

// The display ramp: a turntable with the whole catalogue on its child "Vehicles", the price and
// offer labels over it, the offer marker, its effects, the spots for a client, the client-view
// camera and the player, its zone, and the spot over it (RampSpot). Ramps face -Z (toward the
// glass front).
namespace game {

sr::Template makeRampTemplate();

// Ramp dimensions the showroom layout and the ghost ramp share.
inline constexpr float kRampDiameter = 3.6f;
inline constexpr float kRampHeight = 0.3f;
// The turntable top's paint: the spot's pool of light fades into it at the rim.
inline const glm::vec3 kRampTopColor(0.62f, 0.64f, 0.68f);

}  // namespace game
