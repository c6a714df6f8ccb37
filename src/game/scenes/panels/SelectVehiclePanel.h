#pragma once

namespace sr {
class SceneObject;
}

namespace game::panels {

// The vehicle catalogue (SelectVehicle): tabs all / cars / bikes and one entry per vehicle.
void buildSelectVehiclePanel(sr::SceneObject* canvasObject);

}  // namespace game::panels
