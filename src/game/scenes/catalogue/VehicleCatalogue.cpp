/*
 * Holds the fixed table of vehicles and turns its rows into scene objects. build() walks the table
 * once, makes a model per row through buildModel(), gives it a solid body, hides it and records it
 * in the list beside its name, price and type. buildModel() called on its own leaves the model
 * active and skips the addSolidBody step, so a caller that needs the body has to add it.
 */
#include "game/scenes/catalogue/VehicleCatalogue.h"

#include "engine/core/SceneObject.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/VehicleModels.h"

namespace game::catalogue {
const std::vector<Entry>& entries() {
    using S = Style;
    // Built on the first call and kept for the rest of the run, so references to its entries stay
    // valid. Rows rise in price from 1200 to 26000, and build() carries this order into the
    // VehicleList.
    static const std::vector<Entry> list = {
        {"Bike_CityBicycle", "City Bicycle", 1200, VehicleType::Bike, S::Bicycle, {0.15f, 0.55f, 0.35f}},
        {"Bike_Scooter50", "Scooter 50", 2400, VehicleType::Bike, S::Scooter, {0.95f, 0.75f, 0.2f}},
        {"Bike_Street250", "Street 250", 3800, VehicleType::Bike, S::StreetBike, {0.2f, 0.35f, 0.8f}},
        {"Car_MiniHatch", "Mini Hatch", 4500, VehicleType::Car, S::Hatch, {0.9f, 0.35f, 0.25f}},
        {"Bike_Cruiser750", "Cruiser 750", 5200, VehicleType::Bike, S::Cruiser, {0.1f, 0.1f, 0.12f}},
        {"Car_CompactSedan", "Compact Sedan", 6000, VehicleType::Car, S::Sedan, {0.75f, 0.78f, 0.82f}},
        {"Bike_Sport1000", "Sport 1000", 7500, VehicleType::Bike, S::SportBike, {0.85f, 0.1f, 0.12f}},
        {"Car_FamilyWagon", "Family Wagon", 7900, VehicleType::Car, S::Wagon, {0.3f, 0.45f, 0.6f}},
        {"Car_ExecutiveSedan", "Executive Sedan", 9500, VehicleType::Car, S::Sedan, {0.08f, 0.09f, 0.12f}},
        {"Car_PickupTruck", "Pickup Truck", 11000, VehicleType::Car, S::Pickup, {0.55f, 0.35f, 0.18f}},
        {"Car_OffroadSuv", "Offroad SUV", 14000, VehicleType::Car, S::Suv, {0.3f, 0.42f, 0.25f}},
        {"Car_RoadsterGT", "Roadster GT", 18500, VehicleType::Car, S::Roadster, {0.95f, 0.55f, 0.1f}},
        {"Car_SuperCoupe", "Super Coupe", 26000, VehicleType::Car, S::Coupe, {0.95f, 0.95f, 0.97f}},
    };
    return list;
}

sr::SceneObject* buildModel(const Entry& entry, sr::SceneObject* parent) {
    // A three-quarter view toward the entrance; the rotate buttons turn it from here.
    sr::SceneObject* model = kit::node(entry.objectName, parent, glm::vec3(0), glm::vec3(0, -30, 0));
    // Every type other than Car goes to the bike builder, so a new VehicleType needs its own
    // branch here.
    if (entry.type == VehicleType::Car)
        VehicleModels::buildCar(model, entry);
    else
        VehicleModels::buildBike(model, entry);
    return model;
}

VehicleList build(sr::SceneObject* vehicles) {
    VehicleList list;
    list.vehicles.reserve(entries().size());
    for (const Entry& e : entries()) {
        sr::SceneObject* model = buildModel(e, vehicles);
        VehicleModels::addSolidBody(model, e);
        // buildModel() returns the model active; whoever displays a listed vehicle has to switch
        // it on.
        model->setActive(false);
        Vehicle v;
        v.vehicleObject = model;
        v.vehicleName = e.displayName;
        v.vehiclePrice = e.price;
        v.currentVehicleType = e.type;
        list.vehicles.push_back(std::move(v));
    }
    return list;
}

}  // namespace game::catalogue
