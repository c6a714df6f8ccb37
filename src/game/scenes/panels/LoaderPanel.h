#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The loading panel, Loader: a plain screen while the showroom loads.
void buildLoaderPanel(sr::SceneObject* canvas);

}  // namespace game
