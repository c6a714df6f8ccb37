#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/Showroom/VehicleList.h"
#include "game/Showroom/VehicleType.h"

namespace sr {
class SceneObject;
}

// The vehicle catalogue: every model a ramp can display, in catalogue order, with its price.
namespace game::catalogue {

enum class Style { Bicycle, Scooter, StreetBike, Cruiser, SportBike, Hatch, Sedan, Wagon, Pickup, Suv, Roadster, Coupe };

struct Entry {
    std::string objectName;  // scene object name of the model ("Car_MiniHatch")
    std::string displayName;
    int price;
    VehicleType type;
    Style style;
    glm::vec3 color;
};

const std::vector<Entry>& entries();

// Builds one model per entry under `vehicles` (inactive) and returns the list in the same order.
VehicleList build(sr::SceneObject* vehicles);

// One model, active, for places that only show it (the main menu's turntable).
sr::SceneObject* buildModel(const Entry& entry, sr::SceneObject* parent);

}  // namespace game::catalogue
