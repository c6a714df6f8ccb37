#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/Showroom/VehicleType.h"

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The vehicle catalogue panel (SelectVehicle), opened from an empty ramp's buy button: a
// price under every vehicle, category tabs, and the choice that checks the balance and goes on
// to the pricing panel. Nothing is paid here.
class Screen_SelectVehicle : public sr::Behaviour {
public:
    std::vector<sr::Ref<sr::TextLabel>> vehiclePrice;    // per catalogue entry, in order
    std::vector<sr::Ref<sr::Image>> images_Highlight;    // per category tab
    int currentButtonNumber = 0;
    sr::Ref<sr::SceneObject> currentVehicleHandler;

    // Layout: the entry objects (per catalogue entry), each tab's vehicle kind (none: all),
    // and a marker per entry shown while the balance does not cover its price.
    std::vector<sr::Ref<sr::SceneObject>> entries;
    std::vector<std::optional<VehicleType>> tabKinds;
    std::vector<sr::Ref<sr::SceneObject>> tooDear;

    void Button_SelectVehicleClicked(int currentVehicle);
    void Button_CategoryClicked(int CurrentButtonNumber);
    void Button_BackClicked();

    void onShown() override;
    bool wantsFrame() const override { return false; }

private:
    void ShowTab(int tab);
};
