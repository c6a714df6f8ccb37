#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The free-coins panel, Store, until its own screen is written; the upgrade opens it when coins are short.
void buildStorePanel(sr::SceneObject* canvas);

}  // namespace game
