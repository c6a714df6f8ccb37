#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The pricing panel, SetVehiclePrice, until its own screen is written.
void buildSetVehiclePricePanel(sr::SceneObject* canvas);

}  // namespace game
