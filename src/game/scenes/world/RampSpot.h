#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The spot over a display ramp: a black can hung from the ceiling behind the turntable, aimed
// at its middle, with a lit lens, and the pool of light it throws on the turntable's top. The
// pool is no light: its corners are lighter toward the middle and take the top's own colour at
// the rim, so it fades into the top without an edge, and forty ramps add no light to the room.
// Two renderers a ramp, on meshes built once and shared by every ramp.
class RampSpot {
public:
    // Adds the spot to a ramp's root, so it moves with the ramp.
    static void build(sr::SceneObject* ramp);
};

}  // namespace game
