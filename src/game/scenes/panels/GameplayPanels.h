#pragma once

namespace sr {
class SceneObject;
}
class GameManager;

// The gameplay canvas's own panels, one layout file each; the scene adds them to its canvas with
// the shared ones of Panels.h and LevelPanels.h.
namespace game::panels {

// The heads-up display (Hud): the balance, the pause and free-coin buttons, and every context
// button, hint and label the gameplay controller refers to (filled into its fields).
void buildHudPanel(sr::SceneObject* canvasObject, GameManager& gm);
// Naming and buying the empty showroom (ShowRoom_Purchase), with the controller's price.
void buildShowroomPurchasePanel(sr::SceneObject* canvasObject, const GameManager& gm);

// The narrator's offer pop-up (girlSmallPanel): a strip at the top of the view, over the HUD.
void buildGirlSmallPanel(sr::SceneObject* canvasObject);
// The narrator's large panel (girlBigPanel); returns its panel object.
sr::SceneObject* buildGirlBigPanel(sr::SceneObject* canvasObject);
// The narrator's information pop-up after the first ramp (girSmall_InformationPanel).
void buildGirlInfoPanel(sr::SceneObject* canvasObject);
// The gameplay scene's first panel (StartTutorail): the welcome, shown once.
void buildFirstTutorialPanel(sr::SceneObject* canvasObject);
// The vehicle catalogue (SelectVehicle): tabs all / cars / bikes and one entry per vehicle.
void buildSelectVehiclePanel(sr::SceneObject* canvasObject);
// The pricing panel (SetVehiclePrice): retail price, the acceptable maximum, the asking price,
// the auto-sale switch and the warning line. `bigPanel` is the narrator's large panel.
void buildSetVehiclePricePanel(sr::SceneObject* canvasObject, sr::SceneObject* bigPanel);
// Too few coins (InsufficientCash): a way to free coins and a way back.
void buildInsufficientCashPanel(sr::SceneObject* canvasObject);
// The guard-hiring panel (ChooseGuard).
void buildChooseGuardPanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
