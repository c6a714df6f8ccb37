#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The narrator's large panel (girlBigPanel); returns its panel object.
sr::SceneObject* buildGirlBigPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
