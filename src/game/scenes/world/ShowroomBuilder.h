#pragma once

class GameManager;

// The showroom and its lot: floor, walls, glass front with the sliding main door, the for-sale
// sign, the upgrade lounge, pillars and desk, placement areas, the demonstration ramp, the ghost
// ramp's template position, client exits, cameras and lights. Fills the matching GameManager
// fields. Layout in metres: the showroom spans x -12..12, z 0..16 (glass front at z = 0,
// facing the street at -Z); the lot in front spans x -20..20, z -14..0.
namespace game {

void buildShowroom(GameManager& gm);

inline constexpr float kShowroomHalfWidth = 12.0f;
inline constexpr float kShowroomDepth = 16.0f;
inline constexpr float kWallHeight = 5.0f;
inline constexpr float kLotHalfWidth = 20.0f;
inline constexpr float kLotFront = -14.0f;

}  // namespace game
