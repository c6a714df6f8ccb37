/*
 * Carries out the showroom's purchases, pricing, sales and rewards, and books their coins through
 * AppDataManager. Buying a vehicle takes two calls: ChooseVehicle checks the balance and remembers
 * the choice, and SetAskingPrice pays for it and stores it on the current ramp. An accepted offer
 * and an automatic sale share SellForOffer, which empties the ramp's sale record, books the money
 * and announces the sale; their callers then tidy the ramp and its buttons. Refusals come back as
 * a TradeResult with a reason.
 */
#include "game/Showroom/Trade.h"

#include <utility>

#include "engine/store/StoredSettings.h"
#include "engine/ui/WorldLabel.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/State/StoredKeys.h"
#include "game/State/StoredRamp.h"

namespace {

using game::showObject;
namespace stored = game::stored;

AppDataManager& data() { return game::runWide(AppDataManager::Instance); }

RampHandler* handlerOf(const sr::Ref<sr::SceneObject>& ramp) { return ramp ? ramp->get<RampHandler>() : nullptr; }

// What a catalogue vehicle costs to buy; 0 outside the catalogue.
int vehicleCost(int index) {
    const VehicleHandler* catalogue = VehicleHandler::Instance.get();
    return catalogue && catalogue->vehicleList.contains(index)
               ? catalogue->vehicleList[static_cast<std::size_t>(index)].vehiclePrice
               : 0;
}

// The ramp's labels, marker and zone after its offer is gone: the zone re-detects a player
// standing in it, who is then offered what the ramp's new state allows.
void offerGone(RampHandler& r) {
    // The prices are read back from the store, so callers must clear the offer there first;
    // otherwise the labels would show the old offer and its marker would be switched on again.
    const StoredRamp kept(r.RampID);
    r.Referesh_Ramp_Prices(kept.roundedSalePrice(), kept.roundedOfferPrice());
    r.canClientMakeOffer = true;
    showObject(r.sprite_Offer, false);
    showObject(r.particle_OnOffer, false);
    showObject(r.instructionArrows, false);
    if (InteractableItems* zone = r.interactableItems.get()) zone->Enable_Disable_Trigger();
}

}  // namespace

// ---- checks

TradeResult Trade::CanPay(std::int64_t balance, std::int64_t price) {
    // A balance equal to the price suffices.
    return balance < price ? refused(TradeRefusal::TooFewCoins) : TradeResult{};
}

// The first failing check decides the reason, so a bad price is reported before a sale that
// happened meanwhile. With a retail price of 1000, 950 is accepted and 949 refused; a price equal
// to the maximum passes. The comparison is widened so that subtracting 50 cannot overflow.
TradeResult Trade::CheckAskingPrice(std::optional<int> price, int retail, int maximum, bool soldMeanwhile) {
    if (!price) return refused(TradeRefusal::NoPrice);
    if (static_cast<long long>(*price) < static_cast<long long>(retail) - 50)
        return refused(TradeRefusal::PriceTooLow, "Can,t set too low price");
    if (*price > maximum) return refused(TradeRefusal::PriceTooHigh, "Can,t set price too much");
    if (soldMeanwhile) return refused(TradeRefusal::SoldMeanwhile, "This ramp vehicle saled now");
    return {};
}

// ---- the showroom

TradeResult Trade::BuyShowroom(const std::string& name) {
    // The name is checked before anything is written, so a refusal leaves both the store and the
    // coins as they were.
    if (name.empty()) return refused(TradeRefusal::NoName);
    stored::SHOWROOM_NAME.write(name);
    stored::SHOWROOM_PurchasedId.write(1);
    data().addCoins(-gm_.showRoomPrice, MoneyKind::Showroom);
    return {};
}

TradeResult Trade::UpgradeShowroom() {
    if (TradeResult r = CanPay(data().COINS(), kUpgradePrice); !r.done()) return r;
    stored::UpgradedShowRoom.write(1);
    data().addCoins(-kUpgradePrice, MoneyKind::Upgrade);
    return {};
}

TradeResult Trade::PlaceRamp() {
    if (TradeResult r = CanPay(data().COINS(), kRampPrice); !r.done()) return r;
    // The ramp is placed before it is paid for: a negative number means that none was placed and
    // nothing is charged, and the booking needs the new ramp's number.
    const int n = gm_.PlaceRampAtGhost();
    if (n < 0) return refused(TradeRefusal::NothingToTrade);
    data().addCoins(-kRampPrice, MoneyKind::Ramp, {.ramp = n});
    return {};
}

// ---- vehicles and prices

TradeResult Trade::ChooseVehicle(VehicleHandler& holder, int index) {
    if (!holder.vehicleList.contains(index)) return refused(TradeRefusal::NothingToTrade);
    // The selection changes before the balance is checked, so a vehicle the player cannot afford
    // still becomes the holder's selected one.
    holder.SetCurretVehicle(index);
    const int price = holder.vehicleList[static_cast<std::size_t>(index)].vehiclePrice;
    if (TradeResult r = CanPay(data().COINS(), price); !r.done()) {
        // This also cancels an earlier affordable choice. With the flag left on, confirming a
        // price would go on to buy the previous chosenVehicle.
        pricingNewVehicle = false;
        return r;
    }
    // Nothing is paid or stored on the ramp yet; SetAskingPrice does both once a price is
    // accepted.
    chosenVehicle = index;
    pricingNewVehicle = true;
    return {};
}

TradeResult Trade::SetAskingPrice(const std::string& typed, std::optional<int> price, int retail, int maximum,
                                  bool autoSale, VehicleHandler* holder) {
    RampHandler* ramp = handlerOf(gm_.currentRamp);
    if (!ramp) return refused(TradeRefusal::NothingToTrade);
    if (TradeResult r = CheckAskingPrice(price, retail, maximum, ramp->isVehicleSaled); !r.done()) return r;

    if (auto* label = ramp->text_VehicleSalePrice.get()) label->text = typed;
    editingPrice = false;
    const StoredRamp kept(ramp->RampID);
    // No further client is sent while an offer is open or canClientMakeOffer is off; closing an
    // offer turns that flag on again.
    if (!kept.offerOpen() && stored::ClientViewCamera.read() == 1 && ramp->canClientMakeOffer) gm_.SendClient(*ramp, 2.0f);
    kept.setAutoSale(autoSale);
    kept.setSalePrice(static_cast<float>(*price));
    ramp->haveVehicle = true;
    // Must follow setAutoSale, because it copies the stored flag into the field that OfferMade
    // tests.
    ramp->Check_AutoSale();
    gm_.ShowOfferButton();
    if (pricingNewVehicle) {
        if (!holder) holder = ramp->rampVehicleHandler.get();
        if (holder) {
            // The amount comes from the holder's current selection, while the booking and the
            // store use chosenVehicle. The holder must therefore still have the vehicle selected
            // that ChooseVehicle set.
            data().addCoins(-holder->GetCurrentSelectedVehicle().vehiclePrice, MoneyKind::VehicleBought,
                            {.ramp = ramp->RampID, .vehicle = chosenVehicle});
            holder->Enable_SelectedVehicle_OnRamp();
        }
        kept.setVehicle(chosenVehicle);
        // With the flag off, a later price change on a ramp goes through this method without
        // charging for the vehicle again.
        pricingNewVehicle = false;
    }
    // The zone's buttons switch to the edit state while the player stands there.
    if (InteractableItems* zone = ramp->interactableItems.get()) zone->Enable_Disable_Trigger();
    return {};
}

// ---- offers and sales

void Trade::SellForOffer(RampHandler& r) {
    if (VehicleHandler* vehicles = r.rampVehicleHandler.get()) vehicles->DisaleAllVehicles();
    const StoredRamp kept(r.RampID);
    const int vehicle = kept.vehicle();
    // The figures are copied out before clearSale, since the booking and the event below still
    // need them.
    LedgerSale sale{r.RampID, vehicle, kept.roundedSalePrice(), kept.roundedOfferPrice(), vehicleCost(vehicle), 0};
    kept.clearSale();
    data().addCoins(sale.offer, MoneyKind::Sale,
                    {.ramp = sale.ramp, .vehicle = sale.vehicle, .price = sale.price, .cost = sale.cost});
    // The sale takes its time from the newest ledger entry, which is why this follows addCoins. An
    // empty ledger leaves the initial value.
    if (const auto& book = sr::StoredSettings::current().ledger(); !book.empty()) sale.at = book.back().at;
    r.Referesh_Ramp_Prices(kept.roundedSalePrice(), kept.roundedOfferPrice());
    // Emitted last, so listeners find the sale cleared from the store, the coins booked and the
    // labels refreshed.
    onVehicleSold.emit(sale);
}

TradeResult Trade::AcceptOffer() {
    RampHandler* r = handlerOf(gm_.currentRamp);
    // Without an open offer there is nothing to accept: the vehicle is not given away for 0.
    if (!r || !StoredRamp(r->RampID).offerOpen()) return refused(TradeRefusal::NothingToTrade);
    // Selling must come before offerGone, which rereads the store and frees the ramp for the next
    // client.
    SellForOffer(*r);
    gm_.HideOfferButton();
    showObject(r->particle_VehicleSold, false);
    offerGone(*r);
    return {};
}

TradeResult Trade::RejectOffer() {
    RampHandler* r = handlerOf(gm_.currentRamp);
    // Without an open offer there is nothing to reject: freeing the ramp would send a second
    // client after the one already on its way.
    if (!r || !StoredRamp(r->RampID).offerOpen()) return refused(TradeRefusal::NothingToTrade);
    StoredRamp(r->RampID).clearOffer();
    offerGone(*r);
    gm_.SetClientStatus();
    gm_.HideOfferButton();
    return {};
}

void Trade::OfferMade(RampHandler& ramp) {
    // Listeners are told first, while the offer is still open; an automatic sale closes it
    // straight after.
    onOfferOpened.emit(ramp);
    if (ramp.isAutoSale) AutoSale(ramp);
}

// Works on the ramp it is given, not on currentRamp, since the offer may arrive at a ramp the
// player is not using. Unlike AcceptOffer it does not re-arm the zone's trigger.
TradeResult Trade::AutoSale(RampHandler& r) {
    if (!StoredRamp(r.RampID).offerOpen()) return refused(TradeRefusal::NothingToTrade);
    SellForOffer(r);
    gm_.HideOfferButton();
    showObject(r.particle_VehicleSold, false);
    showObject(r.sprite_Offer, false);
    showObject(r.particle_OnOffer, false);
    r.canClientMakeOffer = true;
    // SetAskingPrice reads this flag and refuses a price typed for a vehicle that was sold in the
    // meantime.
    r.isVehicleSaled = true;
    showObject(r.instructionArrows, false);
    game::runWide(OrvSoundManager::Instance).Play(SoundType::SoldVehicle);
    return {};
}

// ---- rewards

TradeResult Trade::LevelReward(int coins) {
    // Rewards have no condition to check here, so this and the methods below report success; their
    // MoneyKind tells the bookings apart.
    data().addCoins(coins, MoneyKind::LevelReward);
    return {};
}

TradeResult Trade::FreeCoins() {
    // The amount is AppDataManager's own setting, whereas the level and video rewards take theirs
    // from the caller.
    data().addCoins(data().freeCurrencyReward, MoneyKind::FreeCoins);
    return {};
}

TradeResult Trade::RewardedVideo(int coins) {
    data().addCoins(coins, MoneyKind::RewardedVideo);
    return {};
}

TradeResult Trade::DevelopmentGrant() {
    data().addCoins(kDevelopmentGrant, MoneyKind::DevelopmentGrant);
    return {};
}
