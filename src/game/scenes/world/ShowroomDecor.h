#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// What makes the showroom's shell read as a finished room rather than boxes: wall panels and
// skirting, the soft shade where floor meets wall and furniture (baked into the corners of thin
// floor strips), downlights in the ceiling, and parked cars on the lot.
class ShowroomDecor {
public:
    static void build(sr::SceneObject* room, sr::SceneObject* env);
};

}  // namespace game
