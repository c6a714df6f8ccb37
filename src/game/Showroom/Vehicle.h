#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/Showroom/VehicleType.h"

// One catalogue entry: a model under a ramp's "Vehicles" object and its price.
struct Vehicle {
    sr::Ref<sr::SceneObject> vehicleObject;  // inactive until displayed
    std::string vehicleName;
    int vehiclePrice = 0;
    int vehicleSalePrice = 0;
    int vehicleOfferPrice = 0;
    VehicleType currentVehicleType = VehicleType::Car;
};
