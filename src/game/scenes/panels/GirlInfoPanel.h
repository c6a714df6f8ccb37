#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The narrator's information pop-up after the first ramp (girSmall_InformationPanel).
void buildGirlInfoPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
