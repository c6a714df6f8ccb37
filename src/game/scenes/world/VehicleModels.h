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
    // A box over a car's shell that stops the player's body, so the eye (at the body's middle,
    // the near plane 0.1 m ahead) stays outside it: a long car reaches past its turntable's
    // edge. The body alone: it is no obstacle on the clients' mesh, which the turntable carves.
    static void addSolidBody(sr::SceneObject* model, const catalogue::Entry& entry);
};

}  // namespace game
