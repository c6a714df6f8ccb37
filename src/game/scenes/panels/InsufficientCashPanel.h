#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// Too few coins (InsufficientCash): a way to free coins and a way back.
void buildInsufficientCashPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
