#pragma once

// Kinds of sound effect; there is no value 0.
enum class SoundType {
    BUTTON = 1,
    Button2 = 2,
    Achievement = 3,
    DoorOPen = 4,
    SoldVehicle = 5,
    SmallPopup = 6,
    Collect = 7,
    Footstep = 8,  // a client's step, quiet and near only
};
