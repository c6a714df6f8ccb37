#pragma once
#include <functional>

#include "engine/core/Event.h"

// The heads-up display's context buttons and hints that the showroom's zones, the player, the
// ghost ramp and the clients ask for.
enum class HudWidget {
    OpenCloseShowRoom,
    PurchaseShowRoom,
    UpgradeShowRoom,
    ShowHandRamp,
    HandRampOk,
    PurchaseVehicle,
    EditVehiclePrice,
    TutorialOpenDoor,
    TutorialPurchaseShowRoom,
    TutorialPurchaseVehicle,
    TutorialRampShow,
    VehicleRotatorButtons,  // the group that holds the two rotate buttons
};

// Requests to the heads-up display, which owns the widgets and answers each one at once, in the
// order they are made: nothing below the screens shows, hides or wires a widget itself. Owned by
// GameManager.
class HudRequests {
public:
    void show(HudWidget widget, bool on) const { onShow.emit(widget, on); }
    // The button's press does `action` and nothing it did before: the shared buttons act for
    // the zone entered last.
    void setAction(HudWidget button, std::function<void()> action) const { onAction.emit(button, std::move(action)); }

    sr::Event<HudWidget, bool> onShow;
    sr::Event<HudWidget, std::function<void()>> onAction;
};
