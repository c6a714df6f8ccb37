// The trade model's commands: what each answers, and that a refused one moves nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/Showroom/InteractionsFixture.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/Trade.h"
#include "game/Showroom/VehicleHandler.h"

namespace interactions_test {
namespace {

// ---- checks, without a scene

TEST(TradeChecksTest, ABalanceEqualToThePriceSuffices) {
    // The first two rows sit on either side of the limit: 5000 coins pay a price of 5000, while
    // 4999 are one short. A price of 0 still needs a balance that is not negative, so -10 is
    // refused and 0 passes.
    struct Case {
        long long balance, price;
        TradeRefusal want;
    };
    const Case cases[] = {
        {5000, 5000, TradeRefusal::None},
        {4999, 5000, TradeRefusal::TooFewCoins},
        {-10, 0, TradeRefusal::TooFewCoins},
        {0, 0, TradeRefusal::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Trade::CanPay(c.balance, c.price).refusal, c.want) << c.balance << " for " << c.price;
}

TEST(TradeChecksTest, AnAskingPriceIsCheckedInOrderWithThePanelsWords) {
    // Rows with two reasons to refuse fix the order of the checks. A missing price is answered
    // before a sold vehicle, and a price of 10 counts as too low even when the vehicle is sold.
    // SoldMeanwhile therefore needs a price that passes the lower limit, such as 5000.
    struct Case {
        std::optional<int> price;
        bool sold;
        TradeRefusal want;
        // Compared letter for letter, so the spelling is part of what is expected. A missing price
        // is refused with no words at all.
        const char* warning;
    };
    // Retail 5000: from 4950 up to the maximum 6600, both included.
    const Case cases[] = {
        {4950, false, TradeRefusal::None, ""},
        {6600, false, TradeRefusal::None, ""},
        {4949, false, TradeRefusal::PriceTooLow, "Can,t set too low price"},
        {6601, false, TradeRefusal::PriceTooHigh, "Can,t set price too much"},
        {std::nullopt, false, TradeRefusal::NoPrice, ""},
        {5000, true, TradeRefusal::SoldMeanwhile, "This ramp vehicle saled now"},
        {10, true, TradeRefusal::PriceTooLow, "Can,t set too low price"},
        {std::nullopt, true, TradeRefusal::NoPrice, ""},
    };
    for (const Case& c : cases) {
        const TradeResult r = Trade::CheckAskingPrice(c.price, 5000, 6600, c.sold);
        // An empty optional has no number to print, so a missing price appears as -1 in a failure
        // message.
        EXPECT_EQ(r.refusal, c.want) << c.price.value_or(-1) << (c.sold ? " sold" : "");
        EXPECT_EQ(r.warning, c.warning) << c.price.value_or(-1);
    }
}

// ---- commands on the showroom

class TradeTest : public ShowroomSceneTest {
protected:
    // A placed ramp 0 with a priced vehicle and, when offer > 0, an open offer; it is the current ramp.
    void sellingRamp(float offer) {
        // Each call starts over from a fresh save, so a loop that calls this for every row does
        // not inherit coins, bookings or a waiting purchase from the row before.
        restart(Save::Fresh);
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("RampNumber", 1);
        store->setFloat("RampPosX0", -7);
        store->setFloat("RampPosZ0", 5);
        store->setFloat("SalePrice0", 6000);
        store->setInt("CurrentRampVeicle0", 1);
        // An offer of 0 means no open offer: AcceptOffer then answers NothingToTrade.
        store->setFloat("OfferPrice0", offer);
        // Written straight to the store, not through the ledger, so the book is still empty when a
        // test begins.
        store->setInt("COINS", 1000);
        build();
        seconds(0.5);
        // As entering the ramp's zone would.
        if (RampHandler* ramp = gm->currentRamp ? gm->currentRamp->get<RampHandler>() : nullptr)
            if (VehicleHandler* holder = ramp->rampVehicleHandler.get()) gm->currentVehicleHandler = holder->object();
    }
    // The fallback of -1 matches no balance expected here, so a missing key fails the test instead
    // of passing as 0.
    int coins() { return store->getInt("COINS", -1); }
};

TEST_F(TradeTest, RefusedCommandsMoveNoCoinAndBookNothing) {
    struct Case {
        const char* what;
        // A lambda, because the scene is rebuilt for each row: gm, its current ramp and its
        // vehicle holder must be looked up when the command runs, not when the table is made.
        std::function<TradeResult()> command;
        TradeRefusal want;
    };
    const Case cases[] = {
        {"the upgrade", [this] { return gm->trade.UpgradeShowroom(); }, TradeRefusal::TooFewCoins},
        {"a ramp", [this] { return gm->trade.PlaceRamp(); }, TradeRefusal::TooFewCoins},
        {"accepting without an offer", [this] { return gm->trade.AcceptOffer(); }, TradeRefusal::NothingToTrade},
        {"an auto-sale without an offer",
         [this] { return gm->trade.AutoSale(*gm->currentRamp->get<RampHandler>()); }, TradeRefusal::NothingToTrade},
        {"a showroom without a name", [this] { return gm->trade.BuyShowroom(""); }, TradeRefusal::NoName},
        {"a vehicle too dear",
         [this] { return gm->trade.ChooseVehicle(*gm->currentVehicleHandler->get<VehicleHandler>(), 1); },
         TradeRefusal::TooFewCoins},
        {"no vehicle of that number",
         [this] { return gm->trade.ChooseVehicle(*gm->currentVehicleHandler->get<VehicleHandler>(), 9999); },
         TradeRefusal::NothingToTrade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sellingRamp(0);
        // The rows dereference both pointers, so the test stops here if the scene did not provide
        // them.
        ASSERT_TRUE(gm->currentRamp && gm->currentVehicleHandler);
        EXPECT_EQ(c.command().refusal, c.want);
        EXPECT_EQ(coins(), 1000);
        // Not even an opening row may appear, since a refused command is no change of money.
        EXPECT_TRUE(store->ledger().empty());
        EXPECT_FALSE(gm->isSetNewVehicle) << "no purchase waits for a price";
    }
}

TEST_F(TradeTest, ASaleBooksTheOfferWithItsRampVehicleAndCostAndTellsItsListeners) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "auto-sale" : "accepted");
        sellingRamp(5800);
        // The listener below writes into this vector by reference, so it is declared first and
        // outlives the subscription.
        std::vector<LedgerSale> sold;
        sr::Subscription heard = gm->trade.onVehicleSold.connect([&](const LedgerSale& s) { sold.push_back(s); });
        RampHandler& ramp = *gm->currentRamp->get<RampHandler>();
        const TradeResult r = automatic ? gm->trade.AutoSale(ramp) : gm->trade.AcceptOffer();
        EXPECT_TRUE(r.done());
        // The offer is what gets paid, not the asking price: 1000 + 5800 = 6800, although the
        // vehicle stood at 6000.
        EXPECT_EQ(coins(), 1000 + 5800);
        const int cost = VehicleHandler::Instance->vehicleList[1].vehiclePrice;
        ASSERT_EQ(sold.size(), 1u);
        EXPECT_EQ(sold[0].ramp, 0);
        EXPECT_EQ(sold[0].vehicle, 1);
        EXPECT_EQ(sold[0].price, 6000);
        EXPECT_EQ(sold[0].offer, 5800);
        EXPECT_EQ(sold[0].cost, cost);
        const LedgerSummary sum = data->ledger.summary();
        ASSERT_EQ(sum.lastSales.size(), 1u);
        // Profit is the offer less what the vehicle cost; the asking price plays no part in it.
        EXPECT_EQ(sum.lastSales[0].profit(), 5800 - cost);
        // The 1000 coins were never booked, so the first booking states them as the opening
        // balance.
        EXPECT_EQ(sum.opening, 1000);
        // The two ways of selling differ here: after AutoSale the ramp is already marked as sold,
        // after AcceptOffer it is not.
        EXPECT_EQ(automatic, ramp.isVehicleSaled);
        EXPECT_FALSE(gm->trade.AcceptOffer().done()) << "the offer is gone with the sale";
    }
}

TEST_F(TradeTest, AChosenVehicleIsPaidOnlyWhenItsPriceIsSaved) {
    sellingRamp(0);
    // Clears the price saved by sellingRamp and raises the coins enough to pay for vehicle 2, so
    // that a refusal below can come from the asking price alone.
    store->setFloat("SalePrice0", 0);
    store->setInt("COINS", 60000);
    VehicleHandler& holder = *gm->currentVehicleHandler->get<VehicleHandler>();
    const int price = holder.vehicleList[2].vehiclePrice;
    ASSERT_TRUE(gm->trade.ChooseVehicle(holder, 2).done());
    // Choosing only notes the purchase, in this flag and in currentVehicleNumber; the coins stay
    // untouched until SetAskingPrice accepts a price.
    EXPECT_TRUE(gm->isSetNewVehicle);
    EXPECT_EQ(gm->currentVehicleNumber, 2);
    EXPECT_EQ(coins(), 60000);

    // The asking price is passed as text and as a number, followed by the retail price and the
    // maximum.
    EXPECT_EQ(gm->trade.SetAskingPrice("1", 1, price, price + 10, false, &holder).refusal, TradeRefusal::PriceTooLow);
    EXPECT_EQ(coins(), 60000);
    EXPECT_TRUE(gm->isSetNewVehicle) << "a refused price keeps the purchase waiting";

    EXPECT_TRUE(gm->trade.SetAskingPrice(std::to_string(price), price, price, price + 10, false, &holder).done());
    EXPECT_EQ(coins(), 60000 - price);
    EXPECT_FALSE(gm->isSetNewVehicle);
    EXPECT_EQ(store->getInt("CurrentRampVeicle0"), 2);
    EXPECT_EQ(store->ledger().back().kind, "vehicle");
    EXPECT_EQ(store->ledger().back().vehicle, 2);

    // The flag was cleared by the first save, so the same call now has no purchase to pay for.
    EXPECT_TRUE(gm->trade.SetAskingPrice(std::to_string(price), price, price, price + 10, false, &holder).done());
    EXPECT_EQ(coins(), 60000 - price) << "a second save edits the price and pays nothing";
}

}  // namespace
}  // namespace interactions_test
