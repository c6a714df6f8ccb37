#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The guard-hiring panel (ChooseGuard).
void buildChooseGuardPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
