#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The gameplay scene's first panel (StartTutorail): the welcome, shown once.
void buildFirstTutorialPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
