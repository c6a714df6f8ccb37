#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/State/Ledger.h"

class GameManager;
class RampHandler;
class VehicleHandler;

// Why a trade was refused; None when it was done.
enum class TradeRefusal {
    None,
    NothingToTrade,  // no ramp, no vehicle or no open offer where the command looks
    TooFewCoins,
    NoName,          // the showroom's name is empty
    NoPrice,         // the asking price is empty or not a whole number
    PriceTooLow,
    PriceTooHigh,
    SoldMeanwhile,   // the ramp's vehicle was sold by auto-sale while the price panel was open
};

// What a command answers: done, or refused with the warning line the panel shows ("" where the
// panel shows none of its own).
struct TradeResult {
    TradeRefusal refusal = TradeRefusal::None;
    std::string warning;
    bool done() const { return refusal == TradeRefusal::None; }
};

// The showroom's trade under the panels: one command per player action that moves money or
// vehicles. Each checks first (can it be done, and why not) and then acts; every coin goes
// through the ledger. Panels ask, show the answer and give the feedback; they never pay, and
// the state of a purchase that spans two panels lives here, not on GameManager. Owned by
// GameManager; the commands that need no showroom are static, for the menus.
class Trade {
public:
    static constexpr int kUpgradePrice = 50000;
    static constexpr int kRampPrice = 2000;
    static constexpr int kDevelopmentGrant = 100000;

    explicit Trade(GameManager& owner) : gm_(owner) {}
    Trade(const Trade&) = delete;
    Trade& operator=(const Trade&) = delete;

    // ---- checks, which need no scene
    static TradeResult CanPay(std::int64_t balance, std::int64_t price);
    // The pricing panel's checks in their order: a price, not below retail - 50, not above the
    // acceptable maximum (which itself passes), and the ramp not sold meanwhile.
    static TradeResult CheckAskingPrice(std::optional<int> price, int retail, int maximum, bool soldMeanwhile);

    // ---- commands
    // Names and buys the showroom for GameManager::showRoomPrice (the balance may go below 0).
    TradeResult BuyShowroom(const std::string& name);
    TradeResult UpgradeShowroom();
    // Places a ramp where the ghost stands (GameManager::PlaceRampAtGhost) and pays for it.
    TradeResult PlaceRamp();
    // The selection panel's choice: the vehicle waits for its price; nothing is paid yet.
    TradeResult ChooseVehicle(VehicleHandler& holder, int index);
    void DropChosenVehicle() { pricingNewVehicle = false; }
    // The ramp zone's edit button, and the pricing panel when it closes.
    void StartEditingPrice() { editingPrice = true; }
    void StopEditingPrice() { editingPrice = false; }
    // The pricing panel's save on the current ramp: checks as CheckAskingPrice, then stores the
    // price and the auto-sale switch, sends a client, and pays for and shows a chosen vehicle.
    // `typed` is the text as the player typed it; the ramp's label shows it so.
    TradeResult SetAskingPrice(const std::string& typed, std::optional<int> price, int retail, int maximum, bool autoSale,
                               VehicleHandler* holder);
    // The open offer on the current ramp: sold for the offer, or cleared for the next client.
    TradeResult AcceptOffer();
    TradeResult RejectOffer();
    // A client's offer on a ramp: raises onOfferOpened, and on an auto-sale ramp sells at once.
    void OfferMade(RampHandler& ramp);
    TradeResult AutoSale(RampHandler& ramp);

    static TradeResult LevelReward(int coins);
    static TradeResult FreeCoins();
    static TradeResult RewardedVideo(int coins);
    static TradeResult DevelopmentGrant();

    // A purchase across the two panels (GameManager forwards its fields of these names here).
    bool pricingNewVehicle = false;  // a chosen vehicle waits for its price
    bool editingPrice = false;       // the pricing panel edits the price of the ramp's vehicle
    int chosenVehicle = 0;           // the chosen vehicle's catalogue index

    sr::Event<RampHandler&> onOfferOpened;
    sr::Event<const LedgerSale&> onVehicleSold;
    // The offer buttons of the current ramp are wanted (the player is at the ramp, or its price
    // was saved) or no longer wanted (the player left, or the offer ended). The amount is the
    // current ramp's open offer in whole coins, as its sign shows it and as accepting pays it;
    // none when it holds no offer to accept or reject. The heads-up display shows and hides its
    // buttons on it.
    sr::Event<std::optional<int>> onOfferButtonsWanted;
    sr::Event<> onOfferButtonsDropped;

private:
    static TradeResult refused(TradeRefusal why, std::string warning = {}) { return {why, std::move(warning)}; }
    // The vehicle goes, the offer is paid in, both prices and labels read 0.
    void SellForOffer(RampHandler& r);

    GameManager& gm_;
};
