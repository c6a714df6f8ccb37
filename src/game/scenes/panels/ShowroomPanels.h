#pragma once

namespace sr {
class SceneObject;
}
class GameManager;

// The gameplay scene's own panels, each laid out in its own file; the scene adds them to its
// canvas with the shared ones of Panels.h and LevelPanels.h.
namespace game::panels {

// The heads-up display, panel Hud, first of the gameplay canvas: the balance, the pause and
// free-coin buttons, and every context button, hint and label the gameplay controller refers
// to (filled into its fields).
void buildHudPanel(sr::SceneObject* canvas, GameManager& gm);
// Naming and buying the empty showroom, panel ShowRoom_Purchase, with the controller's price.
void buildShowroomPurchasePanel(sr::SceneObject* canvas, const GameManager& gm);
// The vehicle catalogue, SelectVehicle, and the pricing panel, SetVehiclePrice, until their own
// screens are written.
void buildSelectVehiclePanel(sr::SceneObject* canvas);
void buildSetVehiclePricePanel(sr::SceneObject* canvas);

}  // namespace game::panels
