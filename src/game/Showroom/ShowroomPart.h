#pragma once

// The showroom's own scene objects that its other parts ask the controller to show or hide: the
// controller owns them (GameManager::ShowPart), as the heads-up display owns its widgets.
enum class ShowroomPart {
    DoorZone,     // trigger_DoorOpen, the zone in front of the showroom's door
    ClientView2,  // camera_ClientView2, the close-up on the client at the served ramp
};
