/*
 * Fills the catalogue with prices and too-dear markers when the panel opens, filters its entries
 * by category tab and hands the player's choice to GameManager's trade. onShown remembers the
 * current vehicle handler, and Button_SelectVehicleClicked later looks the choice up in that same
 * handler. The outcome decides whether the cash or the pricing panel follows.
 */
#include "game/Screens/Trade/Screen_SelectVehicle.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Showroom/Trade.h"

namespace {
VehicleHandler* holderOf(const sr::Ref<sr::SceneObject>& o) { return o ? o->get<VehicleHandler>() : nullptr; }
}  // namespace

void Screen_SelectVehicle::onShown() {
    GameManager* gm = GameManager::Instance.get();
    currentVehicleHandler = gm ? gm->currentVehicleHandler.get() : nullptr;
    const VehicleHandler* holder = holderOf(currentVehicleHandler);
    // Prices come from the shared VehicleHandler if there is one, else from the ramp's own. The
    // loop stops at the shorter of the two lists, since one index reads the same vehicle in both.
    const VehicleHandler* catalogue = VehicleHandler::Instance.get();
    if (!catalogue) catalogue = holder;
    const std::int64_t coins = game::runWide(AppDataManager::Instance).COINS();
    const std::size_t count = holder ? holder->vehicleList.size() : 0;
    for (std::size_t i = 0; i < count && catalogue && i < catalogue->vehicleList.size(); ++i) {
        const int price = catalogue->vehicleList[i].vehiclePrice;
        if (i < vehiclePrice.size())
            if (auto* label = vehiclePrice[i].get()) label->text = std::to_string(price);  // a plain integer
        // Markers are set only here, from the balance read at opening.
        if (i < tooDear.size()) game::showObject(tooDear[i], !Trade::CanPay(coins, price).done());
    }
    // Reapplies the tab chosen last, as currentButtonNumber outlives a closing of the panel.
    ShowTab(currentButtonNumber);
}

// A tab without a kind, or a number outside tabKinds, shows every entry. Entries beyond the
// catalogue's end have no type to compare and stay visible under any tab.
void Screen_SelectVehicle::ShowTab(int tab) {
    for (std::size_t i = 0; i < images_Highlight.size(); ++i) game::showObject(images_Highlight[i], static_cast<int>(i) == tab);
    std::optional<VehicleType> kind;
    if (tab >= 0 && static_cast<std::size_t>(tab) < tabKinds.size()) kind = tabKinds[static_cast<std::size_t>(tab)];
    const VehicleHandler* catalogue = VehicleHandler::Instance.get();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool show = true;
        if (kind && catalogue && i < catalogue->vehicleList.size()) show = catalogue->vehicleList[i].currentVehicleType == *kind;
        game::showObject(entries[i], show);
    }
}

void Screen_SelectVehicle::Button_CategoryClicked(int CurrentButtonNumber) {
    currentButtonNumber = CurrentButtonNumber;
    ShowTab(CurrentButtonNumber);
    game::clickFeedback();
}

void Screen_SelectVehicle::Button_SelectVehicleClicked(int currentVehicle) {
    GameManager* gm = GameManager::Instance.get();
    VehicleHandler* holder = holderOf(currentVehicleHandler);
    // Covers a missing manager or handler as well as a bad index, so ChooseVehicle gets only a
    // number that is in the list.
    if (!gm || !holder || !holder->vehicleList.contains(currentVehicle)) {
        sr::Log::write("SelectVehicle: no vehicle " + std::to_string(currentVehicle) + " on this ramp");
        game::clickFeedback();
        return;
    }
    // Only TooFewCoins leads to the cash panel; any other result goes on to pricing.
    if (gm->trade.ChooseVehicle(*holder, currentVehicle).refusal == TradeRefusal::TooFewCoins) {
        game::openScreen(OrvScreenName::InsufficientCash);
    } else {
        game::openScreen(OrvScreenName::SetVehiclePrice);
    }
    game::clickFeedback();
}

void Screen_SelectVehicle::Button_BackClicked() {
    // The choice is dropped before going back, so it doesn't linger in the trade after the player
    // leaves without buying.
    if (GameManager* gm = GameManager::Instance.get()) gm->trade.DropChosenVehicle();
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
