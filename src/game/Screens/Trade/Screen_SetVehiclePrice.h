#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Image;
class InputField;
class TextLabel;
class Toggle;
}  // namespace sr
class RampHandler;

// The pricing panel (SetVehiclePrice): shows the vehicle's retail price and the highest
// acceptable asking price, takes the asking price and the auto-sale switch, and on a valid save
// prices the ramp, pays for a vehicle being bought, shows it on the ramp and sends a client.
// It acts on GameManager::currentRamp, the ramp whose zone the player entered last.
class Screen_SetVehiclePrice : public sr::Behaviour {
public:
    sr::Ref<sr::InputField> input_RetailPrice;
    sr::Ref<sr::InputField> input_SalePrice;
    std::string message_Warnig;
    sr::Ref<sr::TextLabel> text_Warning;
    sr::Ref<sr::TextLabel> text_Recommended;
    sr::Ref<sr::Image> image_GirlBigPanel;
    sr::Ref<sr::Toggle> toggle_AutoSale;
    sr::Ref<sr::SceneObject> currentVehicleHandler;
    sr::Ref<sr::TextLabel> text_VehicleName;  // which vehicle is being priced
    int retailPrice = 0;  // once shown: the acceptable maximum
    float percentage = 0;
    bool isVehicleSaled = false;

    // The margin over the retail price that an asking price may add.
    static float MarginFor(int retail);
    // Retail price plus its margin, in single precision, rounded half to even.
    static int AcceptableMaximum(int retail);
    // The asking price typed: a whole number; none for empty or non-digit text. A number too
    // large for an int reads as the int maximum, so it counts as too high.
    static std::optional<int> ParsePrice(std::string_view text);

    void Button_SaveSalePriceClicked();
    void Button_BackClicked();
    // Back to the display without sound, for controls and event lists on the panel.
    void Disable_VehiclePopup();

    void onShown() override;
    void onHidden() override;
    bool wantsFrame() const override { return false; }

private:
    static RampHandler* currentRampHandler();
    void warn(const std::string& text, bool heavy);
    int shownRetail_ = 0;  // R: the retail price the panel shows
};
