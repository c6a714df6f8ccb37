#pragma once
#include "game/scenes/catalogue/VehicleCatalogue.h"

namespace sr {
class SceneObject;
}

namespace game {

// The catalogue's vehicles as procedural models: cars as lofted shells with wheel arches, a
// tinted glass band with the cabin seen through it, lathed tyres and spoked rims; bikes as tube
// frames with forks, handlebars and thin or fat tyres. A model faces -Z and stands on y = 0.
// Meshes are made once per shape and shared by every model that shows it.
class VehicleModels {
public:
    static void buildCar(sr::SceneObject* model, const catalogue::Entry& entry);
    static void buildBike(sr::SceneObject* model, const catalogue::Entry& entry);
};

}  // namespace game
