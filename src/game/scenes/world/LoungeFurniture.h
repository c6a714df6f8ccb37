#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The lounge's furnishing beyond the sofa and the show plinth: a rug with a border under the
// sofa and the table, two armchairs facing each other across the table, a dark top on the
// table, a floor lamp with a lit shade, a potted plant and a framed picture over the sofa. One
// mesh with corner colours and one lit mesh (the shade); the armchairs and the lamp are solid.
class LoungeFurniture {
public:
    // `lounge` is the lounge's floor frame: x -3..3, z 0.45..5.0 (the back wall), door at z 0.45.
    static void build(sr::SceneObject* lounge);
};

}  // namespace game
