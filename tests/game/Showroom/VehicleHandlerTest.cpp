/*
 * Builds two ramps by hand inside the running gameplay scene and drives their vehicle handlers,
 * then reads the results from three places: the saved index, the models' active flags and the
 * ramp's own fields. Both handlers share one saved key, "currentSelectedVehicle", while each keeps
 * its own catalogue and models. The tests that display a vehicle first point the game manager's
 * currentRamp at the ramp they mean. The last test leaves the handlers aside and checks a ramp's
 * price labels and offer marker.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/WorldLabel.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/Showroom/VehicleHandler.h"

namespace {

// The gameplay scene with two ramps built here, each with a three-model catalogue.
class VehicleHandlerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        // Read only after start(), because the game manager belongs to the gameplay scene and does
        // not exist before it is loaded.
        gm = GameManager::Instance.get();
        sr::BuildScope build;
        for (int r = 0; r < 2; ++r) {
            auto* root = sr::SceneObject::create(StoredRamp::Key("Ramp", r));
            ramps[r] = root->add<RampHandler>();
            ramps[r]->RampID = r;
            auto* vehicles = sr::SceneObject::create("Vehicles", root);
            handlers[r] = vehicles->add<VehicleHandler>();
            ramps[r]->rampVehicleHandler = handlers[r];
            for (int i = 0; i < 3; ++i) {
                auto* model = sr::SceneObject::create("Model" + std::to_string(i), vehicles);
                // Models begin hidden, so a true in shown() can only come from what a test or
                // handler did later.
                model->setActive(false);
                Vehicle v;
                v.vehicleObject = model;
                v.vehicleName = "Model " + std::to_string(i);
                // Prices run 1000, 2000, 3000, so a price alone tells which index was picked. Both
                // ramps get the same names and prices; only the model pointers differ.
                v.vehiclePrice = 1000 * (i + 1);
                handlers[r]->vehicleList.vehicles.push_back(v);
            }
        }
    }
    std::vector<bool> shown(int r) {
        std::vector<bool> out;
        for (auto& v : handlers[r]->vehicleList.vehicles) out.push_back(v.vehicleObject->activeSelf());
        return out;
    }

    GameManager* gm = nullptr;
    RampHandler* ramps[2] = {};
    VehicleHandler* handlers[2] = {};
};

TEST_F(VehicleHandlerTest, TheFirstHandlerStandsForTheCatalogue) {
    EXPECT_EQ(VehicleHandler::Instance.get(), handlers[0]);
    sr::destroy(handlers[0]->object()->parent());
    frames(1);
    // The second handler is still alive here, yet it does not step in: Instance stays empty until
    // another handler is added.
    EXPECT_FALSE(VehicleHandler::Instance);
    // A later handler registers once the first is gone; a handler is never destroyed for it.
    auto* late = sr::SceneObject::create("Vehicles")->add<VehicleHandler>();
    EXPECT_EQ(VehicleHandler::Instance.get(), late);
    EXPECT_TRUE(handlers[1]->object());
}

TEST_F(VehicleHandlerTest, SelectionIsOneStoredIndexForAllRamps) {
    // Written through ramp 1 and read back through ramp 0: index 2 gives 1000 * (2 + 1) = 3000.
    // The pointer check then proves that the entry comes from ramp 0's own catalogue, which the
    // equal prices could not show.
    handlers[1]->SetCurretVehicle(2);
    EXPECT_EQ(store->getInt("currentSelectedVehicle", -1), 2);
    EXPECT_EQ(handlers[0]->GetCurrentSelectedVehicle().vehiclePrice, 3000);
    EXPECT_EQ(handlers[0]->GetCurrentSelectedVehicle().vehicleObject.get(),
              handlers[0]->vehicleList[2].vehicleObject.get());

    handlers[0]->SetCurrentSelectedVehicle(handlers[0]->vehicleList[1]);
    EXPECT_EQ(store->getInt("currentSelectedVehicle"), 1);
    // Entries are told apart by their model: another ramp's entry is not in this catalogue.
    EXPECT_EQ(handlers[0]->GetCurrentVehicleIndex(handlers[1]->vehicleList[1]), -1);
    EXPECT_EQ(handlers[0]->GetCurrentVehicleIndex(handlers[0]->vehicleList[1]), 1);
}

TEST_F(VehicleHandlerTest, IndicesOutsideTheCatalogueChangeNothing) {
    store->setInt("currentSelectedVehicle", 1);
    // -1 lies just below the range and 3 is the first index past three entries, so both edges are
    // covered as well as a far value.
    for (int bad : {-1, 3, 1000}) {
        handlers[0]->SetCurretVehicle(bad);
        EXPECT_EQ(store->getInt("currentSelectedVehicle"), 1) << bad;
    }
    EXPECT_TRUE(sr::Log::contains("is not in the catalogue"));

    // Writing to the store directly goes round the check in SetCurretVehicle, so here the reading
    // side has to cope with the bad index. It answers with an entry that has no model.
    store->setInt("currentSelectedVehicle", 7);  // a damaged save
    Vehicle none = handlers[0]->GetCurrentSelectedVehicle();
    EXPECT_FALSE(none.vehicleObject);
    gm->currentRamp = ramps[0]->object();
    handlers[0]->Enable_SelectedVehicle_OnRamp();
    EXPECT_EQ(shown(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ramps[0]->gameobject_Vehicle.get(), nullptr);
}

TEST_F(VehicleHandlerTest, DisplayingShowsExactlyTheSelectedModelOnThatRamp) {
    gm->currentRamp = ramps[1]->object();
    // A leftover model from an earlier choice: displaying index 2 must also switch this one off.
    handlers[1]->vehicleList[0].vehicleObject->setActive(true);
    handlers[1]->CurrentSaveRampVehicle(2);
    EXPECT_EQ(shown(1), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(shown(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ramps[1]->gameobject_Vehicle.get(), handlers[1]->vehicleList[2].vehicleObject.get());

    handlers[1]->DisaleAllVehicles();
    EXPECT_EQ(shown(1), (std::vector<bool>{false, false, false}));
}

TEST_F(VehicleHandlerTest, RampLabelsAndOfferMarker) {
    auto* sale = sr::SceneObject::create("Sale", ramps[0]->object())->add<sr::WorldLabel>("0");
    auto* offer = sr::SceneObject::create("Offer", ramps[0]->object())->add<sr::WorldLabel>("0");
    ramps[0]->text_VehicleSalePrice = sale;
    ramps[0]->text_VehicleOffer = offer;
    ramps[0]->sprite_Offer = sr::SceneObject::create("Marker", ramps[0]->object());
    ramps[0]->particle_OnOffer = sr::SceneObject::create("Sparkles", ramps[0]->object());
    // Both markers start hidden, so seeing them active later proves that a positive offer switched
    // them on.
    ramps[0]->sprite_Offer->setActive(false);
    ramps[0]->particle_OnOffer->setActive(false);

    // A zero offer leaves the marker as it is; any positive offer shows it.
    ramps[0]->Referesh_Ramp_Prices(5000, 0);
    EXPECT_EQ(sale->text, "5000");
    EXPECT_EQ(offer->text, "0");
    EXPECT_FALSE(ramps[0]->sprite_Offer->activeSelf());
    // The label shows a whole number, and the half in 4850.5 does not push it up to 4851.
    ramps[0]->Set_Offer_Price(4850.5f);
    EXPECT_EQ(offer->text, "4850");
    EXPECT_TRUE(ramps[0]->sprite_Offer->activeSelf());
    EXPECT_TRUE(ramps[0]->particle_OnOffer->activeSelf());
    // Hidden again by hand, since the marker is still up from the previous offer. The negative
    // offer must then leave it hidden, and an offer of 1 must bring it back.
    ramps[0]->sprite_Offer->setActive(false);
    ramps[0]->Referesh_Ramp_Prices(5000, -3);
    EXPECT_FALSE(ramps[0]->sprite_Offer->activeSelf());
    ramps[0]->Referesh_Ramp_Prices(5000, 1);
    EXPECT_TRUE(ramps[0]->sprite_Offer->activeSelf());
}

}  // namespace
