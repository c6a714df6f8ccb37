/*
 * Shows a vehicle's retail price and price limit, then passes the typed asking price to
 * GameManager's trade. onShown picks the vehicle, either the one on the ramp being edited or the
 * one just selected, and stores the limits that Button_SaveSalePriceClicked later sends along. A
 * refusal leaves the panel open with a warning; success opens the narrator's panel the first time
 * and the Hud after that. onHidden ends price editing.
 */
#include "game/Screens/Trade/Screen_SetVehiclePrice.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Tutorial/Screen_GirlBigPanel.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/StoredRamp.h"
#include "game/State/StoredKeys.h"
#include "game/Common/OneInstance.h"

namespace {


VehicleHandler* holderOf(const sr::Ref<sr::SceneObject>& o) { return o ? o->get<VehicleHandler>() : nullptr; }

// Sets the text without notifying, so filling the panel doesn't set off the field's change
// handlers.
void setField(const sr::Ref<sr::InputField>& field, const std::string& text) {
    if (auto* f = field.get()) f->setTextWithoutNotify(text);
}

// The result points into the caller's characters and must not outlive them.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

// Each bound belongs to the higher band: 3999 gets 25 percent, 4000 gets 32 and 8000 gets 40.
float Screen_SetVehiclePrice::MarginFor(int retail) {
    if (retail < 4000) return 0.25f;
    if (retail < 8000) return 0.32f;
    return 0.40f;
}

// For example, 2002 has a margin of 500.5, and the sum 2502.5 rounds to 2502.
int Screen_SetVehiclePrice::AcceptableMaximum(int retail) {
    const float r = static_cast<float>(retail);
    const float margin = MarginFor(retail) * r;  // kept apart: single precision, no fused step
    return StoredRamp::RoundPrice(margin + r);
}

// Spaces and tabs at the ends are ignored, so " 1200 " reads as 1200, but a sign, a decimal point
// or an inner space gives no price.
std::optional<int> Screen_SetVehiclePrice::ParsePrice(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Tested before the general error check, which would otherwise turn an oversized number into
    // no price at all.
    if (err == std::errc::result_out_of_range) return std::numeric_limits<int>::max();
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Null without a manager, a current ramp or a RampHandler on it, so callers test the result.
RampHandler* Screen_SetVehiclePrice::currentRampHandler() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->currentRamp ? gm->currentRamp->get<RampHandler>() : nullptr;
}

void Screen_SetVehiclePrice::onShown() {
    GameManager* gm = GameManager::Instance.get();
    RampHandler* ramp = currentRampHandler();
    setField(input_RetailPrice, "");
    if (auto* w = text_Warning.get()) w->text.clear();

    VehicleHandler* holder = gm ? holderOf(gm->currentVehicleHandler) : nullptr;
    // Stays a default Vehicle when neither branch finds one, and the panel then shows that
    // vehicle's name and price.
    Vehicle priced;
    if (gm && gm->trade.editingPrice && ramp) {
        // The edited ramp's own vehicle sets the limits, whatever was bought last.
        setField(input_SalePrice, std::to_string(StoredRamp(ramp->RampID).roundedSalePrice()));
        const int index = ramp->GetCurrentVehicleNumber();
        if (holder && holder->vehicleList.contains(index)) priced = holder->vehicleList[static_cast<std::size_t>(index)];
    } else {
        setField(input_SalePrice, "");
        if (holder) priced = holder->GetCurrentSelectedVehicle();
    }
    const int retail = priced.vehiclePrice;
    if (auto* name = text_VehicleName.get()) name->text = priced.vehicleName;
    setField(input_RetailPrice, std::to_string(retail));
    // Read back from the field, so the limits follow what is displayed; without a field, or with
    // text that is no price, it is 0.
    shownRetail_ = ParsePrice(input_RetailPrice ? input_RetailPrice->text() : std::string()).value_or(0);

    percentage = MarginFor(shownRetail_);
    retailPrice = AcceptableMaximum(shownRetail_);
    if (auto* t = text_Recommended.get()) t->text = "Acceptable: Below " + std::to_string(retailPrice);
    if (auto* toggle = toggle_AutoSale.get()) toggle->setIsOnWithoutNotify(ramp && ramp->isAutoSale);
    currentVehicleHandler = gm ? gm->currentVehicleHandler.get() : nullptr;
    // Once a save has been refused as SoldMeanwhile, the ramp's flag is left for onHidden to
    // clear.
    if (!isVehicleSaled && ramp) ramp->isVehicleSaled = false;
}

void Screen_SetVehiclePrice::onHidden() {
    // onShown chooses between editing and buying by the trade's editingPrice, so the editing state
    // must not carry over to the next opening.
    if (GameManager* gm = GameManager::Instance.get()) gm->trade.StopEditingPrice();
    if (RampHandler* ramp = currentRampHandler(); ramp && isVehicleSaled) ramp->isVehicleSaled = false;
}

void Screen_SetVehiclePrice::warn(const std::string& text, bool heavy) {
    if (auto* w = text_Warning.get()) w->text = text;
    if (heavy)
        if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->HeavyImpact();
}

void Screen_SetVehiclePrice::Button_SaveSalePriceClicked() {
    GameManager* gm = GameManager::Instance.get();
    // Copied into a string because the trimmed view may point into a temporary that is gone after
    // this statement.
    const std::string typed(trimmed(input_SalePrice ? input_SalePrice->text() : std::string()));
    const std::optional<int> price = ParsePrice(typed);

    // The trade gets both the raw text and the parsed price, which is empty for invalid input.
    // Without a manager, a made-up NothingToTrade result takes the same refusal path below.
    const TradeResult result =
        gm ? gm->trade.SetAskingPrice(typed, price, shownRetail_, retailPrice, toggle_AutoSale && toggle_AutoSale->isOn(),
                                      holderOf(currentVehicleHandler))
           : TradeResult{TradeRefusal::NothingToTrade, {}};
    if (!result.done()) {
        // Refusals without a text of their own (no ramp, no price) show the configured warning.
        warn(result.warning.empty() ? message_Warnig : result.warning, result.refusal != TradeRefusal::SoldMeanwhile);
        // Tells onHidden to reset the ramp's flag; this refusal is also the one shown without a
        // vibration.
        if (result.refusal == TradeRefusal::SoldMeanwhile) isVehicleSaled = true;
    } else {
        if (auto* w = text_Warning.get()) w->text.clear();
        // The stored flag is written before the narrator's panel opens, so later saves go straight
        // to the Hud.
        if (game::stored::FirstVehiclePurchase.read() == 0) {
            game::stored::FirstVehiclePurchase.write(1);
            // The picture sits on the narrator's panel or under it.
            for (sr::SceneObject* o = image_GirlBigPanel ? image_GirlBigPanel->object() : nullptr; o; o = o->parent())
                if (auto* big = o->get<Screen_GirlBigPanel>()) {
                    // Set before the screen is opened below; the loop stops at the nearest
                    // Screen_GirlBigPanel, starting with the picture's own object.
                    big->currentPanelStatus = Screen_GirlBigPanel::CurrentPanel::VehiclePurchased;
                    break;
                }
            game::openScreen(OrvScreenName::girlBigPanel);
        } else {
            game::openScreen(OrvScreenName::Hud);
        }
    }
    game::clickFeedback();
}

// Leaves without calling SetAskingPrice, so a typed price is not applied.
void Screen_SetVehiclePrice::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}

void Screen_SetVehiclePrice::Disable_VehiclePopup() { game::openScreen(OrvScreenName::Hud); }
