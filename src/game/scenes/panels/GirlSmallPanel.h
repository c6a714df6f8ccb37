#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The narrator's offer pop-up (girlSmallPanel): a strip at the top of the view, over the HUD.
void buildGirlSmallPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
