/*
 * Seeds ramp records in the store, starts the game and steps it frame by frame, checking which
 * ramps come back, when, where and with what on them. Records go in before the start, because the
 * rebuild works from stored keys such as the ramp count, positions, prices and vehicle numbers.
 * Ramps then appear one at a time, each restoring its labels and vehicle a little after it is
 * created, so the tests stop the clock at chosen moments between those steps. Two plain tests at
 * the top cover the key format and price rounding that the records depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameFixture.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/RampPlacementAreas.h"
#include "game/State/StoredRamp.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"

namespace {

using game_test::GameTest;

// Adds helpers that write ramp records and inspect the rebuilt ramps. Storing a record creates no
// object: a ramp exists only once the game has started and enough frames have run.
class RampRebuildTest : public GameTest {
protected:
    // A price of 0 and a negative vehicle leave their keys unwritten, which is how an empty ramp
    // is stored. Vehicle 0 is written, since it is the first valid index.
    void storeRamp(int id, glm::vec3 pos, float sale = 0, float offer = 0, int vehicle = -1) {
        store->setFloat(StoredRamp::Key("RampPosX", id), pos.x);
        store->setFloat(StoredRamp::Key("RampPosY", id), pos.y);
        store->setFloat(StoredRamp::Key("RampPosZ", id), pos.z);
        if (sale != 0) store->setFloat(StoredRamp::Key("SalePrice", id), sale);
        if (offer != 0) store->setFloat(StoredRamp::Key("OfferPrice", id), offer);
        if (vehicle >= 0) store->setInt(StoredRamp::Key("CurrentRampVeicle", id), vehicle);
    }
    // Ramp 0 priced half way between two integers, ramp 1 priced with an open offer, ramp 2 empty.
    void storeThreeRamps() {
    store->setInt("RampNumber", 3);
    storeRamp(0, {-6, 0, 4}, 4500.5f, 0, 3);
    storeRamp(1, {-3.5f, 0, 10}, 4501.5f, 4800, 5);
    storeRamp(2, {6, 0, 11});
    }
    // Null as long as no object of that name exists, so it can be polled during a rebuild.
    static RampHandler* ramp(int id) {
        sr::SceneObject* o = find(StoredRamp::Key("Ramp", id));
        return o ? o->get<RampHandler>() : nullptr;
    }
    // Gives the index of the one active model, -1 when none is active and -2 when several are. A
    // ramp showing two vehicles at once therefore can't pass for one showing the right vehicle.
    static int shownModel(RampHandler* r) {
        int shown = -1, count = 0;
        const auto& list = r->rampVehicleHandler->vehicleList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].vehicleObject->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        return count > 1 ? -2 : shown;
    }
    // Steps frame by frame and records when each ramp object first exists.
    std::map<int, double> creationTimes(int ramps, double until) {
        // The map holds only ramps that appeared, so a caller must check its size before trusting
        // its times. Each time is read after a whole frame and kept from the first sighting,
        // making it up to one frame late.
        std::map<int, double> out;
        while (sinceStart() < until) {
            frames(1);
            for (int i = 0; i < ramps; ++i)
                if (!out.count(i) && ramp(i)) out[i] = sinceStart();
        }
        return out;
    }
};

TEST(RampKeys, NumberJoinedWithoutLeadingZeros) {
    // These names are the keys in saved games, so another format, such as SalePrice00, would leave
    // existing records unread.
    EXPECT_EQ(StoredRamp::Key("SalePrice", 0), "SalePrice0");
    EXPECT_EQ(StoredRamp::Key("SalePrice", 10), "SalePrice10");
    EXPECT_EQ(StoredRamp::Key("RampPosX", 12), "RampPosX12");
    EXPECT_EQ(StoredRamp::Key("CurrentRampVeicle", 3), "CurrentRampVeicle3");
}

TEST(RampPrices, RoundHalfToEven) {
    // Floats hold 4500.5 and 4501.5 exactly, so both are true ties: the first goes down to 4500,
    // the second up to 4502. Values beyond the range of int stop at its limits and NaN becomes 0,
    // since a plain cast of either would be undefined.
    const std::pair<float, int> cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {4800.4f, 4800}, {4800.6f, 4801}, {4500.5f, 4500},
        {4501.5f, 4502}, {0.0f, 0}, {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0},
    };
    for (auto [in, out] : cases) EXPECT_EQ(StoredRamp::RoundPrice(in), out) << in;
}

TEST_F(RampRebuildTest, NoStoredRampsBuildNothing) {
    start();
    // Three seconds is longer than a rebuild of three ramps takes, so a ramp that came late would
    // still be seen.
    runUntil(3);
    EXPECT_EQ(ramp(0), nullptr);
    EXPECT_TRUE(sr::Scene::current().findComponents<RampHandler>(true).empty());
}

TEST_F(RampRebuildTest, ThreeStoredRampsAppearOneAfterAnother) {
    storeThreeRamps();
    start();
    // Rebuilt ramps take RampPos's rotation, whatever the template's.
    GameManager::Instance->RampPos->transform().setEulerAngles({0, 30, 0});

    // The rotation has to be set before these frames run, as the first ramp is created after only
    // 0.2 s. The loop ends 0.3 s after the third ramp is due.
    auto times = creationTimes(3, 2.3);
    ASSERT_EQ(times.size(), 3u);
    // The first ramp comes at 0.2 s and the others 0.9 s apart. The tolerance is one frame at 60
    // per second plus a little for rounding.
    const double expected[] = {0.2, 1.1, 2.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(times[i], expected[i], 1.0 / 60 + 1e-6) << "Ramp" << i;

    const glm::vec3 positions[] = {{-6, 0, 4}, {-3.5f, 0, 10}, {6, 0, 11}};
    for (int i = 0; i < 3; ++i) {
        RampHandler* r = ramp(i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->RampID, i);
        EXPECT_LT(glm::distance(r->transform().position(), positions[i]), 1e-5f);
        EXPECT_NEAR(r->transform().eulerAngles().y, 30.0f, 1e-3f);
    }
    // The minus sign keeps these texts distinct: "Pos x= 6" is not part of "Pos x= -6", so ramp
    // 0's line can't satisfy the check for ramp 2.
    EXPECT_TRUE(sr::Log::contains("Pos x= -6"));
    EXPECT_TRUE(sr::Log::contains("Pos x= -3.5"));
    EXPECT_TRUE(sr::Log::contains("Pos x= 6"));
}

TEST_F(RampRebuildTest, EachRampRestoresItsLabelsAndVehicleShortlyAfterItsFirstFrame) {
    storeThreeRamps();
    start();

    // Ramp1 exists from 1.1 s; its first frame is the next one, its labels 0.2 s later.
    runUntil(1.1 + 1.0 / 60 + 0.18);
    // The clock is at about 1.297 s and the labels are due at about 1.317 s. The next stop, at
    // about 1.337 s, lies just past that, and both margins of 0.02 s are slightly longer than one
    // frame.
    ASSERT_NE(ramp(1), nullptr);
    EXPECT_EQ(text("Ramp1/text_VehicleSalePrice"), "0");
    runUntil(1.1 + 1.0 / 60 + 0.22);
    EXPECT_EQ(text("Ramp1/text_VehicleSalePrice"), "4502");  // halfway goes to the even neighbour
    EXPECT_EQ(text("Ramp1/text_VehicleOffer"), "4800");
    EXPECT_TRUE(active("Ramp1/sprite_Offer"));
    EXPECT_TRUE(active("Ramp1/particle_OnOffer"));
    EXPECT_EQ(shownModel(ramp(1)), 5);
    EXPECT_TRUE(ramp(1)->haveVehicle);
    EXPECT_EQ(ramp(1)->gameobject_Vehicle.get(), ramp(1)->rampVehicleHandler->vehicleList[5].vehicleObject.get());

    // Ramp 2 is created at about 2.0 s, so by now its own wait of 0.2 s is over and its labels are
    // final.
    runUntil(2.5);
    EXPECT_EQ(text("Ramp0/text_VehicleSalePrice"), "4500");
    EXPECT_EQ(text("Ramp0/text_VehicleOffer"), "0");
    EXPECT_FALSE(active("Ramp0/sprite_Offer"));
    EXPECT_EQ(shownModel(ramp(0)), 3);
    EXPECT_TRUE(ramp(0)->haveVehicle);

    // The empty ramp: both labels "0", no model, no vehicle.
    EXPECT_EQ(text("Ramp2/text_VehicleSalePrice"), "0");
    EXPECT_EQ(text("Ramp2/text_VehicleOffer"), "0");
    EXPECT_EQ(shownModel(ramp(2)), -1);
    EXPECT_FALSE(ramp(2)->haveVehicle);
    EXPECT_FALSE(active("Ramp2/particle_VehicleSold"));

    // The shared selection and currentRamp name the last ramp that restored a vehicle.
    EXPECT_EQ(store->getInt("currentSelectedVehicle", -1), 5);
    EXPECT_EQ(GameManager::Instance->currentRamp.get(), ramp(1)->object()) << (GameManager::Instance->currentRamp ? GameManager::Instance->currentRamp->path() : "none");
}

TEST_F(RampRebuildTest, ARampPlacedDuringTheRebuildIsNotBuiltTwice) {
    store->setInt("RampNumber", 2);
    storeRamp(0, {-6, 0, 4});
    storeRamp(1, {6, 0, 4});
    start();
    runUntil(0.5);
    // The player places ramp 2 while ramp 1 is still to come.
    store->setInt("RampNumber", 3);
    // Only the record is written here, not the object a real placement would create. Any Ramp2
    // found later must therefore come from the rebuild, and in play it would be a second copy.
    storeRamp(2, {0, 0, 11});
    // A third ramp would be due at about 2.0 s, well before this stop.
    runUntil(4);
    EXPECT_NE(ramp(1), nullptr);
    EXPECT_EQ(ramp(2), nullptr);
}

// A ramp stored outside the placement areas (the street once offered placement after a pause)
// comes in to the nearest free spot when it is rebuilt: onto the floor with its zone in front of
// it, clear of the ramps stored after it and of the obstacles, its height and everything else of
// its record kept. Ramps on the floor stay where they are.
TEST_F(RampRebuildTest, ARampOutsideThePlacementAreasComesInToTheNearestFreeSpot) {
    // Ramp 0 is the one under test in each case, and the ramps in later take the ids from 1 up.
    struct Case {
        const char* name;
        glm::vec3 stored;
        std::vector<glm::vec3> later;  // ramps 1, 2, ... stored after it
        bool moves;
        std::optional<glm::vec3> lands;  // where, when one spot is plainly the nearest
    };
    // The second case stores a later ramp exactly where the first case lands, which forces ramp 0
    // to another spot. The third uses a height of 0.25 to show that only x and z are changed by
    // the move.
    const Case cases[] = {
        {"in the street", {3, 0, -7}, {}, true, glm::vec3(4.25f, 0, 5)},  // its zone clear of the entrance
        {"in the street, its nearest spot taken by a later ramp", {3, 0, -7}, {{4.25f, 0, 5}}, true, {}},
        {"behind the office door", {1, 0.25f, 18}, {}, true, {}},
        {"beside the showroom", {17, 0, 6}, {{-6, 0, 4}}, true, {}},
        {"on the floor", {-6, 0, 4}, {{6, 0, 11}}, false, glm::vec3(-6, 0, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart(Save::Fresh);
        // A message left from an earlier case would make the last case, where nothing moves, look
        // as if its ramp had been moved.
        sr::Log::clear();
        store->setInt("RampNumber", 1 + static_cast<int>(c.later.size()));
        storeRamp(0, c.stored, 4500, 4800, 3);
        for (std::size_t i = 0; i < c.later.size(); ++i) storeRamp(static_cast<int>(i) + 1, c.later[i]);
        start();
        // Ramp 1 is not due until about 1.1 s, so no later ramp stands in the scene yet. Keeping
        // clear of them has to rely on their stored positions.
        runUntil(0.5);
        ASSERT_NE(ramp(0), nullptr);

        const glm::vec3 at = ramp(0)->transform().position();
        EXPECT_LT(glm::distance(at, StoredRamp(0).position()), 1e-5f) << "the new spot is stored";
        EXPECT_EQ(at.y, c.stored.y);
        if (c.lands) {
            EXPECT_LT(glm::distance(at, *c.lands), 1e-5f) << at.x << " " << at.z;
        }
        EXPECT_EQ(sr::Log::contains("Ramp 0 stood outside the showroom floor"), c.moves);
        EXPECT_TRUE(RampPlacementAreas().contains(at));
        if (c.moves) {
            // The zone lies 4.5 towards -Z from the ramp: for the spot (4.25, 0, 5) the point
            // tested is (4.25, 0, 0.5).
            EXPECT_TRUE(RampPlacementAreas().contains(at - glm::vec3(0, 0, 4.5f))) << "its zone in front of it is on the floor";
        }
        // Ramps are treated as squares 3.5 wide, lined up with the axes. Two of them overlap only
        // if they are closer than 3.5 on both x and z, so a gap on one axis is enough.
        for (const glm::vec3& other : c.later)
            EXPECT_TRUE(std::abs(other.x - at.x) >= 3.5f || std::abs(other.z - at.z) >= 3.5f) << "overlaps a later ramp";
        // The box has the same 3.5 footprint and reaches 1.2 up from the ramp's base. It also
        // meets the ramp's own parts, so only objects tagged as hurdles count.
        const auto hits = sr::PhysicsWorld::current().overlapBox(at + glm::vec3(0, 0.6f, 0), glm::vec3(1.75f, 0.6f, 1.75f));
        for (const sr::Volume* v : hits)
            EXPECT_FALSE(v->object()->compareTag("RampHurdle")) << "stands on " << v->object()->name();
        // The rest of the record is as it was.
        EXPECT_EQ(StoredRamp(0).salePrice(), 4500);
        EXPECT_EQ(StoredRamp(0).offerPrice(), 4800);
        EXPECT_EQ(StoredRamp(0).vehicle(), 3);
        for (std::size_t i = 0; i < c.later.size(); ++i)
            EXPECT_EQ(StoredRamp(static_cast<int>(i) + 1).position(), c.later[i]);
    }
}

TEST_F(RampRebuildTest, MissingHeightAndClearedPricesReadZero) {
    // RampPosY0 is left out on purpose, and the ramp must then stand at height 0.
    store->setInt("RampNumber", 1);
    store->setFloat("RampPosX0", 2);
    store->setFloat("RampPosZ0", 5);
    // A sale clears the prices with integer zeros; the float reads must see 0.
    store->setInt("SalePrice0", 0);
    store->setInt("OfferPrice0", 0);
    store->setInt("CurrentRampVeicle0", 4);
    start();
    runUntil(1.0);
    RampHandler* r = ramp(0);
    ASSERT_NE(r, nullptr);
    EXPECT_LT(glm::distance(r->transform().position(), glm::vec3(2, 0, 5)), 1e-5f);
    EXPECT_EQ(text("Ramp0/text_VehicleSalePrice"), "0");
    // Vehicle 4 is still stored, but without a sale price the ramp counts as empty.
    EXPECT_EQ(shownModel(r), -1);
    EXPECT_FALSE(r->haveVehicle);
}

TEST_F(RampRebuildTest, AVehicleIndexOutsideTheCatalogueShowsNoVehicle) {
    store->setInt("RampNumber", 1);
    storeRamp(0, {0, 0, 6}, 5000, 0, 99);
    // A valid selection is stored first, so that overwriting it with 99 or a fallback would show.
    store->setInt("currentSelectedVehicle", 2);
    start();
    runUntil(1.0);
    RampHandler* r = ramp(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(shownModel(r), -1);
    EXPECT_FALSE(r->haveVehicle);
    EXPECT_EQ(r->gameobject_Vehicle.get(), nullptr);
    EXPECT_EQ(text("Ramp0/text_VehicleSalePrice"), "5000");
    EXPECT_EQ(store->getInt("currentSelectedVehicle"), 2);  // not overwritten with a bad index
    EXPECT_TRUE(sr::Log::contains("is not in the catalogue"));
}

TEST_F(RampRebuildTest, AutoSaleFlagIsRestored) {
    store->setInt("RampNumber", 2);
    storeRamp(0, {-5, 0, 6}, 3000, 0, 1);
    storeRamp(1, {5, 0, 6}, 3000, 0, 1);
    // The two records differ only in position and in this key, so the flag has to be read for each
    // ramp by its own id.
    store->setInt("AutoSale1", 1);
    start();
    runUntil(1.5);
    EXPECT_FALSE(ramp(0)->isAutoSale);
    EXPECT_TRUE(ramp(1)->isAutoSale);
    EXPECT_EQ(ramp(1)->GetCurrentVehicleNumber(), 1);
}

TEST_F(RampRebuildTest, RebuiltRampsWithAVehicleAndNoOfferGetAClientInTurn) {
    store->setInt("RampNumber", 3);
    storeRamp(0, {-6, 0, 4}, 3000, 0, 0);
    storeRamp(1, {0, 0, 11}, 3000, 2900, 1);  // an open offer waits for the player instead
    storeRamp(2, {6, 0, 4}, 6000, 0, 5);
    start();
    // Ramp 0 is restored at about 0.42 s: created at 0.2 s, one frame, then 0.2 s. At 0.45 s it is
    // still waiting for a client, and by 0.52 s Anna has been sent and the flag is down.
    runUntil(0.2 + 0.25);
    EXPECT_TRUE(ramp(0)->canClientMakeOffer);
    runUntil(0.2 + 0.32);
    EXPECT_FALSE(ramp(0)->canClientMakeOffer);
    EXPECT_NE(find("Client_Anna"), nullptr);
    runUntil(2.5);
    // Ramp 1 keeps its flag because its stored offer of 2900 holds back a client. It uses up no
    // turn, so Ben goes to ramp 2, the index ends at 2 and Chen is not called.
    EXPECT_TRUE(ramp(1)->canClientMakeOffer);
    EXPECT_FALSE(ramp(2)->canClientMakeOffer);
    EXPECT_NE(find("Client_Ben"), nullptr);
    EXPECT_EQ(find("Client_Chen"), nullptr);
    EXPECT_EQ(GameManager::Instance->currentClientIndex, 2);
}

TEST_F(RampRebuildTest, EveryRampCarriesTheWholeCatalogueInOrder) {
    store->setInt("RampNumber", 1);
    storeRamp(0, {0, 0, 6});
    start();
    runUntil(0.5);
    const auto& entries = game::catalogue::entries();
    const auto& list = ramp(0)->rampVehicleHandler->vehicleList;
    ASSERT_EQ(list.size(), entries.size());
    bool bands[3] = {false, false, false};
    int cars = 0, bikes = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A stored vehicle number is an index into this list, so a changed order would put
        // different vehicles on ramps already saved.
        EXPECT_EQ(list[i].vehiclePrice, entries[i].price);
        EXPECT_EQ(list[i].vehicleObject->name(), entries[i].objectName);
        EXPECT_FALSE(list[i].vehicleObject->activeSelf());
        // The bands are below 4000, from 4000 to below 8000, and 8000 upwards, so a price of
        // exactly 4000 falls in the middle one.
        bands[list[i].vehiclePrice < 4000 ? 0 : list[i].vehiclePrice < 8000 ? 1 : 2] = true;
        (list[i].currentVehicleType == VehicleType::Car ? cars : bikes)++;
        // Recognisable: cars have a body, a cabin and wheels; bikes a frame, a seat and wheels.
        const sr::SceneObject* model = list[i].vehicleObject.get();
        EXPECT_NE(model->child("Wheels"), nullptr);
        if (list[i].currentVehicleType == VehicleType::Car) {
            EXPECT_NE(model->child("Body"), nullptr);
            EXPECT_NE(model->child("Cabin"), nullptr);
        } else {
            EXPECT_NE(model->child("Frame"), nullptr);
            EXPECT_NE(model->child("Seat"), nullptr);
        }
    }
    EXPECT_GE(list.size(), 12u);
    EXPECT_TRUE(bands[0] && bands[1] && bands[2]);
    EXPECT_GT(cars, 0);
    EXPECT_GT(bikes, 0);
    EXPECT_EQ(VehicleHandler::Instance.get(), ramp(0)->rampVehicleHandler.get());
}

}  // namespace
