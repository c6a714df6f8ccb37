#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The pricing panel (SetVehiclePrice): retail price, the acceptable maximum, the asking price,
// the auto-sale switch and the warning line. `bigPanel` is the narrator's large panel.
void buildSetVehiclePricePanel(sr::SceneObject* canvasObject, sr::SceneObject* bigPanel);

}  // namespace game::panels
