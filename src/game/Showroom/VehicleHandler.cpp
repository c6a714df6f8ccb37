/*
 * Keeps the chosen vehicle as one stored catalogue index and shows its model on a ramp. Setters
 * turn a record or number into an index and write it; getters look that index up in this handler's
 * own list, so handlers share the choice but each has its own models. Choosing touches only the
 * store: the new model appears once Enable_SelectedVehicle_OnRamp runs, which
 * CurrentSaveRampVehicle does straight after.
 */
#include "game/Showroom/VehicleHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredKeys.h"

sr::Ref<VehicleHandler> VehicleHandler::Instance;


void VehicleHandler::onCreated() {
    if (!Instance) Instance = this;
}

Vehicle VehicleHandler::currentSelectedVehicle() const {
    const int index = game::stored::currentSelectedVehicle.read();
    if (!vehicleList.contains(index)) {
        sr::Log::write("VehicleHandler: stored vehicle " + std::to_string(index) + " is not in the catalogue of " +
                       std::to_string(vehicleList.size()));
        return {};
    }
    return vehicleList[static_cast<std::size_t>(index)];
}

void VehicleHandler::currentSelectedVehicle(const Vehicle& vehicle) {
    // The match is by model object and name, so a record carrying another ramp's model is refused.
    const int index = vehicleList.indexOf(vehicle);
    if (index < 0) {
        sr::Log::write("VehicleHandler: " + vehicle.vehicleName + " is not in this catalogue; selection unchanged");
        return;
    }
    game::stored::currentSelectedVehicle.write(index);
}

Vehicle VehicleHandler::GetCurrentSelectedVehicle() const { return currentSelectedVehicle(); }

void VehicleHandler::SetCurrentSelectedVehicle(const Vehicle& vehicle) { currentSelectedVehicle(vehicle); }

void VehicleHandler::SetCurretVehicle(int currentIndex) {
    if (!vehicleList.contains(currentIndex)) {
        sr::Log::write("VehicleHandler: vehicle " + std::to_string(currentIndex) + " is not in the catalogue of " +
                       std::to_string(vehicleList.size()) + "; selection unchanged");
        return;
    }
    currentSelectedVehicle(vehicleList[static_cast<std::size_t>(currentIndex)]);
}

int VehicleHandler::GetCurrentVehicleIndex(const Vehicle& vehicle) const { return vehicleList.indexOf(vehicle); }

void VehicleHandler::Enable_SelectedVehicle_OnRamp() {
    // Hiding every model first keeps the previous choice from staying visible beside the new one.
    for (auto& v : vehicleList.vehicles)
        if (auto* model = v.vehicleObject.get()) model->setActive(false);

    const Vehicle selected = currentSelectedVehicle();
    const int index = GetCurrentVehicleIndex(selected);
    sr::SceneObject* model = nullptr;
    if (index >= 0) {
        model = vehicleList[static_cast<std::size_t>(index)].vehicleObject.get();
        if (model) model->setActive(true);
    }

    // The link is set on the game manager's current ramp, not on one looked up from this handler,
    // so currentRamp must already be this catalogue's ramp. With no model selected, the link
    // becomes null.
    auto* gm = GameManager::Instance.get();
    if (!gm) return;
    if (auto* ramp = gm->currentRamp.get())
        if (auto* handler = ramp->get<RampHandler>()) handler->gameobject_Vehicle = model;
}

void VehicleHandler::CurrentSaveRampVehicle(int currentVehicle) {
    SetCurretVehicle(currentVehicle);
    Enable_SelectedVehicle_OnRamp();
}

void VehicleHandler::DisaleAllVehicles() {
    for (auto& v : vehicleList.vehicles)
        if (auto* model = v.vehicleObject.get()) model->setActive(false);
}
