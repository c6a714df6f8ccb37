/*
 * Tells cars from bikes; zero is neither of them.
 */
#pragma once

enum class VehicleType {
    Car = 1,
    Bike = 2,
};
