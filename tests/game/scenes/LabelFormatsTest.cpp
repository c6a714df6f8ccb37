// Numbers in labels whose format the game fixes: plain integers, decimal text, and the two
// counters with their separators. The machine's separator is set to "." so that any grouping
// shows, and the counters are told apart from the plain labels.
#include "engine/tween/NumberFormat.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"
#include "game/State/StoredRamp.h"

namespace game_test {
namespace {

class LabelFormats : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sr::NumberFormat::overrideSeparator(".");
    }
    void TearDown() override {
        sr::NumberFormat::overrideSeparator(std::nullopt);
        GameTest::TearDown();
    }
};

TEST_F(LabelFormats, EachLabelWritesItsNumberTheWayItIsFixed) {
    store->setInt("COINS", 52500);
    store->setInt("RampNumber", 1);
    store->setFloat(StoredRamp::Key("RampPosX", 0), -6);
    store->setFloat(StoredRamp::Key("RampPosZ", 0), 4);
    store->setFloat(StoredRamp::Key("SalePrice", 0), 12345);
    store->setFloat(StoredRamp::Key("OfferPrice", 0), 11000);
    store->setInt(StoredRamp::Key("CurrentRampVeicle", 0), 3);
    start();
    runUntil(1.0);  // the stored ramp is back with its labels
    GameManager& gm = *GameManager::Instance;
    gm.currentVehicleHandler = find("Ramp0/Vehicles");
    GUIManager::Instance->OpenScreenExplicitly(OrvScreenName::SelectVehicle);
    const int firstPrice = VehicleHandler::Instance->vehicleList[0].vehiclePrice;
    ASSERT_GE(firstPrice, 1000) << "a price that a separator would split";

    struct Case {
        const char* label;
        std::string text;
    };
    const Case plain[] = {
        {"text_totalCash", "52500"},                         // the balance when the display shows
        {"text_ShowRoomPurchaseText", "Buy: 40000"},             // the for-sale sign
        {"Ramp0/text_VehicleSalePrice", "12345"},                // a ramp's asking price
        {"Ramp0/text_VehicleOffer", "11000"},                    // and its offer
        {"vehiclePrice0", std::to_string(firstPrice)},           // the selection's prices
        {"TopBar/CoinPanel/text_coins", "52,500"},               // the bar: commas whatever the machine
    };
    for (const Case& c : plain) EXPECT_EQ(text(c.label), c.text) << c.label;

    // The display's counter writes the balance with the player's separator.
    GUIManager::Instance->Back();
    AppDataManager::Instance->COINS(53500, MoneyKind::Correction);
    frames(61);
    EXPECT_EQ(text("text_totalCash"), "53.500");
    EXPECT_EQ(text("TopBar/CoinPanel/text_coins"), "53,500");
}

}  // namespace
}  // namespace game_test
