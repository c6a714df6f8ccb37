// The vehicle selection and pricing panels in the real gameplay scene, from a seeded save.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "engine/fps/FirstPersonWalker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Screens/Trade/Screen_SelectVehicle.h"
#include "game/Screens/Trade/Screen_SetVehiclePrice.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

// Each band is probed on both sides of its edge: 3999 still takes 0.25 while 4000 takes 0.32, and
// 7999 takes 0.32 while 8000 takes 0.40. The maximum is retail times one plus the margin, rounded
// to a whole coin rather than cut off: 3999 * 1.25 = 4998.75 gives 4999, and 7999 * 1.32 =
// 10558.68 gives 10559.
TEST(PriceRules, TheAcceptableMaximumFollowsTheMarginBands) {
    struct Case {
        int retail;
        float margin;
        int maximum;
    };
    const Case cases[] = {
        {3999, 0.25f, 4999}, {4000, 0.32f, 5280}, {5000, 0.32f, 6600}, {7999, 0.32f, 10559}, {8000, 0.40f, 11200}, {0, 0.25f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screen_SetVehiclePrice::MarginFor(c.retail), c.margin) << c.retail;
        EXPECT_EQ(Screen_SetVehiclePrice::AcceptableMaximum(c.retail), c.maximum) << c.retail;
    }
}

// No number and the number zero are different results: blank, signed, fractional or mixed text
// gives nullopt, while "0" gives 0. Surrounding spaces and leading zeros are dropped. A number too
// large for int is clamped to the int maximum instead of being rejected, so a caller can still
// tell "too high" from "nothing typed".
TEST(PriceRules, ThePriceFieldReadsWholeNumbersOnly) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::map<std::string, std::optional<int>> cases = {
        {"", std::nullopt},      {"   ", std::nullopt},          {"abc", std::nullopt},   {"12a", std::nullopt},
        {"-5", std::nullopt},    {"4.5", std::nullopt},          {"4950", 4950},          {" 4950 ", 4950},
        {"0", 0},                {"2147483647", kMax},           {"99999999999", kMax},   {"0004950", 4950},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(Screen_SetVehiclePrice::ParsePrice(text), want) << '"' << text << '"';
}

// An owned, open showroom with an empty ramp 0 and the player standing in its zone.
class PricingTest : public GameTest {
protected:
    // Seeds the save without starting the scene, so a test can still add its own keys, such as
    // COINS or SalePrice1, before it calls begin(). Two ramps are stored, ramp 0 at x -7, z 5 and
    // ramp 1 at x 6, z 11.
    void SetUp() override {
        GameTest::SetUp();
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        store->setInt("RampNumber", 2);
        store->setFloat("RampPosX0", -7);
        store->setFloat("RampPosZ0", 5);
        store->setFloat("RampPosX1", 6);
        store->setFloat("RampPosZ1", 11);
    }
    // Keys the scene must restore have to be in the store before this call. A failed ASSERT here
    // returns from begin() alone, and the calling test carries on.
    void begin() {
        start();
        runUntil(1.6);  // both ramps rebuilt and restored
        ASSERT_NE(ramp(), nullptr);
        enterZone(0);
    }
    // The walker is first put down away from the ramps for two frames, so the arrival that follows
    // is a fresh entry even when the player already stood in that zone.
    void enterZone(int id) {
        auto* walker = GameManager::Instance->fpsPlayer->get<sr::FirstPersonWalker>();
        walker->placeAt({0, 0, -6});
        frames(2);
        walker->placeAt(ramp(id)->interactableItems->object()->transform().position());
        frames(2);
    }
    // Null when no such ramp has been built or the object carries no RampHandler, which begin()
    // checks before a test relies on ramp 0.
    static RampHandler* ramp(int id = 0) {
        sr::SceneObject* o = find(StoredRamp::Key("Ramp", id));
        return o ? o->get<RampHandler>() : nullptr;
    }
    static GameManager& gm() { return *GameManager::Instance; }
    static OrvScreenName panel() { return GUIManager::Instance->CURRENTSCREENNAME(); }
    // Dereferences the lookup directly, so it may be called only once the scene has started.
    static Screen_SetVehiclePrice& pricing() { return *find("SetVehiclePrice")->get<Screen_SetVehiclePrice>(); }
    // False when the path finds nothing, when the object has no Button, or when the button itself
    // turns the press down. An ASSERT_TRUE around it therefore also proves that the button
    // accepted the press.
    static bool press(const std::string& path) {
        sr::SceneObject* o = find(path);
        return o && o->get<sr::Button>() && o->get<sr::Button>()->press();
    }
    // Catalogue entry `index` costs `price` on every ramp (the catalogue is configuration).
    static void price(int index, int value) {
        // Goes through the handlers of both ramps and needs both to exist, so it belongs after
        // begin() and before the vehicle is chosen.
        for (RampHandler* r : {ramp(0), ramp(1)}) r->rampVehicleHandler->vehicleList[static_cast<std::size_t>(index)].vehiclePrice = value;
    }
    // Buys entry `index` at ramp 0 up to the pricing panel.
    void choose(int index) {
        // The player must already stand in the zone of an empty ramp. The panel reached at the end
        // is left unchecked, because a balance that is too low leads to InsufficientCash instead
        // of the pricing panel.
        ASSERT_TRUE(gm().button_PurchaseVehicle->press());
        ASSERT_EQ(panel(), OrvScreenName::SelectVehicle);
        ASSERT_TRUE(press("Button_SelectVehicleClicked" + std::to_string(index)));
    }
    // The field is emptied first because editing a ramp opens it with the stored price already
    // filled in. The new text then goes in through insertText, as typed input would.
    void type(const std::string& text) {
        sr::InputField* f = pricing().input_SalePrice.get();
        f->setText("");
        f->insertText(text);
    }
    std::string warning() const { return pricing().text_Warning->text; }
    std::int64_t coins() const { return AppDataManager::Instance->COINS(); }
};

// A retail price of 5000 lies in the 0.32 band, so the limit is 5000 * 1.32 = 6600. The typed
// numbers sit one coin outside the accepted range of 4950 to 6600.
TEST_F(PricingTest, PricesOutsideTheLimitsAreRefusedWithTheirTextsAndNothingStored) {
    begin();
    price(3, 5000);
    choose(3);
    ASSERT_EQ(panel(), OrvScreenName::SetVehiclePrice);
    EXPECT_EQ(pricing().input_RetailPrice->text(), "5000");
    EXPECT_EQ(pricing().text_Recommended->text, "Acceptable: Below 6600");
    // Despite its name, this member holds the accepted maximum and not the 5000 shown as the
    // retail price.
    EXPECT_EQ(pricing().retailPrice, 6600);

    const std::int64_t before = coins();
    struct Case {
        const char* typed;
        const char* warning;
    };
    // Blank text and letters share one warning because neither yields a number. The eleven-digit
    // entry is clamped to the int maximum and so gets the "too much" warning, not the "type a
    // price" one.
    const Case cases[] = {
        {"", "Type an asking price first."},        {"   ", "Type an asking price first."},
        {"abc", "Type an asking price first."},     {"4949", "Can,t set too low price"},
        {"6601", "Can,t set price too much"},       {"99999999999", "Can,t set price too much"},
    };
    // A refusal leaves the panel open, so the next case can type into the same one without
    // choosing the vehicle again.
    for (const Case& c : cases) {
        type(c.typed);
        ASSERT_TRUE(press("Button_SaveSalePriceClicked")) << c.typed;
        EXPECT_EQ(warning(), c.warning) << '"' << c.typed << '"';
        EXPECT_EQ(panel(), OrvScreenName::SetVehiclePrice) << c.typed;
        EXPECT_FALSE(store->hasKey("SalePrice0")) << c.typed;
        EXPECT_FALSE(store->hasKey("AutoSale0")) << c.typed;
        EXPECT_EQ(coins(), before) << c.typed;
        EXPECT_EQ(find("Client0"), nullptr) << c.typed;
    }
}

// Both limits are inclusive: 4950 and 6600 are accepted where 4949 and 6601 were refused. Each
// price needs a world of its own, since the first save fills ramp 0 and takes away its purchase
// button.
TEST_F(PricingTest, BothEndsOfTheRangeSaveTheRampPayForTheVehicleAndSendAClient) {
    for (const char* typed : {"4950", "6600"}) {
        SCOPED_TRACE(typed);
        // The old engine goes before the store is replaced, so no running scene is left using
        // settings that are about to be destroyed.
        engine.reset();
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        store = sr::StoredSettings::inMemory();
        sr::StoredSettings::setCurrent(store.get());
        // Called by hand to write the showroom and ramp keys again for this round; begin() then
        // builds the ramps from them.
        SetUp();
        begin();
        price(3, 5000);
        const std::int64_t before = coins();
        choose(3);
        // The flag is up between choosing a vehicle and saving its price. The save below lowers it
        // again.
        EXPECT_TRUE(gm().isSetNewVehicle);
        type(typed);
        pricing().toggle_AutoSale->click();
        ASSERT_TRUE(press("Button_SaveSalePriceClicked"));

        EXPECT_EQ(warning(), "");
        EXPECT_EQ(ramp()->text_VehicleSalePrice->text, typed) << "the label shows the accepted text";
        EXPECT_EQ(store->getFloat("SalePrice0", 0), std::stof(typed));
        EXPECT_EQ(store->getInt("AutoSale0", -1), 1);
        EXPECT_TRUE(ramp()->isAutoSale);
        EXPECT_EQ(store->getInt("CurrentRampVeicle0", -1), 3);
        // The player pays the catalogue price of 5000, whatever asking price was typed.
        EXPECT_EQ(coins(), before - 5000);
        EXPECT_TRUE(ramp()->haveVehicle);
        EXPECT_TRUE(ramp()->rampVehicleHandler->vehicleList[3].vehicleObject->activeSelf());
        EXPECT_FALSE(gm().isSetNewVehicle);
        EXPECT_EQ(panel(), OrvScreenName::Hud);

        ClientController* client = find("Client0")->get<ClientController>();
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->currentClientRamp.get(), ramp());
        // Sending a client closes the ramp to further offers while that client is on its way.
        EXPECT_FALSE(ramp()->canClientMakeOffer);
        const glm::vec3 from = client->object()->transform().position();
        // 60 * 19 / 10 is 114 frames, or 1.9 s at 60 frames a second. The 30 frames after it end
        // at 2.4 s, so the two checks lie on either side of the two-second wait.
        frames(60 * 19 / 10);
        EXPECT_EQ(client->object()->transform().position(), from) << "still waiting at 1.9 s";
        frames(30);
        EXPECT_NE(client->object()->transform().position(), from) << "walking after 2 s";

        // The zone re-detects the player: the ramp now offers its edit button.
        EXPECT_TRUE(gm().button_EditVehiclePrice->object()->activeInScene());
        EXPECT_FALSE(gm().button_PurchaseVehicle->object()->activeInScene());
    }
}

// The balance check lets an exact match through: 5000 - 5000 leaves 0, both in the running game
// and in the store.
TEST_F(PricingTest, ABalanceEqualToThePriceBuysAndLeavesNothing) {
    store->setInt("COINS", 5000);
    begin();
    price(3, 5000);
    choose(3);
    type("5000");
    ASSERT_TRUE(press("Button_SaveSalePriceClicked"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getInt("COINS", -1), 0);
}

// One coin short is caught at the selection, before the pricing panel opens. The chosen index is
// stored all the same, and Back leads to the selection instead of the showroom.
TEST_F(PricingTest, TooFewCoinsOpenTheInsufficientCoinsPanelAndOnlyTheSelectionChanges) {
    store->setInt("COINS", 4999);
    begin();
    price(3, 5000);
    choose(3);
    EXPECT_EQ(panel(), OrvScreenName::InsufficientCash);
    EXPECT_FALSE(gm().isSetNewVehicle);
    EXPECT_EQ(store->getInt("currentSelectedVehicle", -1), 3);
    EXPECT_EQ(coins(), 4999);
    EXPECT_FALSE(store->hasKey("SalePrice0"));
    ASSERT_TRUE(press("InsufficientCash/Box/Button_BackClicked"));
    EXPECT_EQ(panel(), OrvScreenName::SelectVehicle);
}

TEST_F(PricingTest, AnAutoSoldRampRefusesItsSave) {
    begin();
    price(3, 5000);
    choose(3);
    // Set by hand after the panel opened. The typed 5000 is within the limits, so the flag alone
    // can cause the refusal.
    ramp()->isVehicleSaled = true;  // the auto-sale happened while the panel was open
    type("5000");
    ASSERT_TRUE(press("Button_SaveSalePriceClicked"));
    EXPECT_EQ(warning(), "This ramp vehicle saled now");
    EXPECT_TRUE(pricing().isVehicleSaled);
    EXPECT_FALSE(store->hasKey("SalePrice0"));
    EXPECT_EQ(panel(), OrvScreenName::SetVehiclePrice);
}

// The panel must take its figures from the vehicle standing on ramp 1, index 5, and not from index
// 12, which was selected last. With a retail price of 6000 the limit is 6000 * 1.32 = 7920, which
// leaves room for the 7900 typed later.
TEST_F(PricingTest, EditingUsesTheEditedRampsOwnVehicle) {
    store->setFloat("SalePrice1", 7000);
    store->setInt("CurrentRampVeicle1", 5);  // Compact Sedan, 6000
    begin();
    price(5, 6000);
    // The last vehicle chosen elsewhere is a dear one.
    ramp(1)->rampVehicleHandler->SetCurretVehicle(12);
    // begin() left the player at ramp 0, and the edit button acts on the ramp whose zone the
    // player is in.
    enterZone(1);
    ASSERT_TRUE(gm().button_EditVehiclePrice->press());
    ASSERT_EQ(panel(), OrvScreenName::SetVehiclePrice);
    EXPECT_EQ(pricing().input_RetailPrice->text(), "6000");
    EXPECT_EQ(pricing().text_VehicleName->text, "Compact Sedan");
    EXPECT_EQ(pricing().input_SalePrice->text(), "7000");
    EXPECT_EQ(pricing().text_Recommended->text, "Acceptable: Below 7920");

    const std::int64_t before = coins();
    type("7900");
    ASSERT_TRUE(press("Button_SaveSalePriceClicked"));
    EXPECT_EQ(store->getFloat("SalePrice1", 0), 7900.0f);
    EXPECT_EQ(coins(), before) << "editing pays nothing";
    EXPECT_EQ(store->getInt("CurrentRampVeicle1", -1), 5);
}

// The first save sends Client0. Saving again while that client is still assigned changes the
// stored price from 5500 to 5600 and must not create a Client1.
TEST_F(PricingTest, SavingTwiceSendsNoSecondClient) {
    begin();
    price(3, 5000);
    choose(3);
    type("5500");
    ASSERT_TRUE(press("Button_SaveSalePriceClicked"));
    ASSERT_NE(find("Client0"), nullptr);
    frames(15);  // the zone re-arms
    enterZone(0);
    ASSERT_TRUE(gm().button_EditVehiclePrice->press());
    type("5600");
    ASSERT_TRUE(press("Button_SaveSalePriceClicked"));
    EXPECT_EQ(store->getFloat("SalePrice0", 0), 5600.0f);
    EXPECT_EQ(find("Client1"), nullptr);
}

TEST_F(PricingTest, TheSelectionShowsPricesTabsAndWhatTheBalanceCannotCover) {
    store->setInt("COINS", 7000);
    begin();
    ASSERT_TRUE(gm().button_PurchaseVehicle->press());
    auto& select = *find("SelectVehicle")->get<Screen_SelectVehicle>();
    const VehicleList& list = ramp()->rampVehicleHandler->vehicleList;
    // Stops the test on a mismatch, because the loop below uses one index for both the panel's
    // rows and the catalogue.
    ASSERT_EQ(select.vehiclePrice.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(select.vehiclePrice[i]->text, std::to_string(list[i].vehiclePrice)) << i << ": a plain integer";
        // A vehicle costing exactly the 7000 in hand is not marked, which agrees with the purchase
        // rule that an equal balance is enough.
        EXPECT_EQ(select.tooDear[i]->activeInScene(), list[i].vehiclePrice > 7000) << i;
    }
    struct Tab {
        int index;
        std::optional<VehicleType> kind;
    };
    // The unfiltered tab comes last, so it also proves that entries hidden by the Car and Bike
    // tabs come back. An empty kind means every entry is shown.
    for (const Tab& t : {Tab{1, VehicleType::Car}, Tab{2, VehicleType::Bike}, Tab{0, std::nullopt}}) {
        ASSERT_TRUE(press("Button_CategoryClicked" + std::to_string(t.index)));
        EXPECT_EQ(select.currentButtonNumber, t.index);
        for (std::size_t h = 0; h < select.images_Highlight.size(); ++h)
            EXPECT_EQ(select.images_Highlight[h]->object()->activeInScene(), static_cast<int>(h) == t.index);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(select.entries[i]->activeInScene(), !t.kind || list[i].currentVehicleType == *t.kind) << t.index << " " << i;
    }
    ASSERT_TRUE(press("SelectVehicle/Box/Button_BackClicked"));
    EXPECT_EQ(panel(), OrvScreenName::Hud);
    EXPECT_FALSE(gm().isSetNewVehicle);
}

}  // namespace
