#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The vehicle catalogue, SelectVehicle, until its own screen is written.
void buildSelectVehiclePanel(sr::SceneObject* canvas);

}  // namespace game
