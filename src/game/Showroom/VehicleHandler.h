#pragma once
#include "engine/core/Behaviour.h"
#include "game/Showroom/Vehicle.h"
#include "game/Showroom/VehicleList.h"

// The vehicle catalogue of one ramp, on its child "Vehicles": every model the ramp can show,
// inactive until displayed. All ramps share the same entries in the same order.
class VehicleHandler : public sr::Behaviour {
public:
    // The first handler of the scene; it stands for the catalogue as a whole.
    static sr::Ref<VehicleHandler> Instance;

    VehicleList vehicleList;

    Vehicle GetCurrentSelectedVehicle() const;
    void SetCurrentSelectedVehicle(const Vehicle& vehicle);
    void SetCurretVehicle(int currentIndex);
    int GetCurrentVehicleIndex(const Vehicle& vehicle) const;
    void Enable_SelectedVehicle_OnRamp();
    void CurrentSaveRampVehicle(int currentVehicle);
    void DisaleAllVehicles();

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    // The entry at the stored "currentSelectedVehicle" (an empty record when it is not in the
    // catalogue); setting stores the entry's index.
    Vehicle currentSelectedVehicle() const;
    void currentSelectedVehicle(const Vehicle& vehicle);
};
