#pragma once

namespace sr {
class SceneObject;
}
class GameManager;

namespace game {

// Naming and buying the empty showroom, panel ShowRoom_Purchase, with the controller's price.
void buildShowroomPurchasePanel(sr::SceneObject* canvas, const GameManager& gm);

}  // namespace game
