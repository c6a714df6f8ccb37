#pragma once
#include <cstddef>
#include <vector>

#include "game/Showroom/Vehicle.h"

// The ordered catalogue of one ramp.
struct VehicleList {
    std::vector<Vehicle> vehicles;

    std::size_t size() const { return vehicles.size(); }
    bool empty() const { return vehicles.empty(); }
    bool contains(int index) const { return index >= 0 && static_cast<std::size_t>(index) < vehicles.size(); }
    Vehicle& operator[](std::size_t i) { return vehicles[i]; }
    const Vehicle& operator[](std::size_t i) const { return vehicles[i]; }
    // Index of the entry that is this very model, or -1. Entries are told apart by their model
    // object, which is unique within a ramp.
    int indexOf(const Vehicle& v) const {
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            if (vehicles[i].vehicleObject.get() == v.vehicleObject.get() && vehicles[i].vehicleName == v.vehicleName)
                return static_cast<int>(i);
        return -1;
    }
};
