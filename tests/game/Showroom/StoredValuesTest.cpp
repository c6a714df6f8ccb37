// Values a hand-edited save (or another program) may hold that the game cannot use as they
// stand: a name far too long for the signs, ramp positions that are not finite or lie outside
// the showroom, a ramp count far beyond the stored ramps, negative and non-finite prices. The
// game starts on each, shows what it can, and keeps every row as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/WorldLabel.h"
#include "game/GameFixture.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/scenes/world/WallLettering.h"

namespace {

using game_test::GameTest;

constexpr float kInf = std::numeric_limits<float>::infinity();

// Only a price of exactly 0 is left out; negative and infinite ones are written. Vehicle 1 is
// always stored, so a ramp that comes back empty does so because of its price.
void seedRamp(sr::StoredSettings& s, int id, glm::vec3 pos, float sale = 0, float offer = 0) {
    s.setFloat(StoredRamp::Key("RampPosX", id), pos.x);
    s.setFloat(StoredRamp::Key("RampPosY", id), pos.y);
    s.setFloat(StoredRamp::Key("RampPosZ", id), pos.z);
    if (sale != 0) s.setFloat(StoredRamp::Key("SalePrice", id), sale);
    if (offer != 0) s.setFloat(StoredRamp::Key("OfferPrice", id), offer);
    s.setInt(StoredRamp::Key("CurrentRampVeicle", id), 1);
}

class StoredValuesTest : public GameTest {
protected:
    static RampHandler* ramp(int id) {
        sr::SceneObject* o = find(StoredRamp::Key("Ramp", id));
        return o ? o->get<RampHandler>() : nullptr;
    }
    // Counts the clients assigned to this ramp. Those already marked for destruction are passed
    // over, as the search can still return them. Each match adds 1, because the whole condition is
    // a bool added to n.
    static int clientsFor(const RampHandler* r) {
        int n = 0;
        for (ClientController* c : sr::Scene::current().findComponents<ClientController>())
            n += !c->object()->destroyPending() && c->currentClientRamp.get() == r;
        return n;
    }
};

TEST_F(StoredValuesTest, TheGameStartsOnValuesItCannotUseAndKeepsTheirRows) {
    const std::string million(1'000'000, 'W');  // W: four strokes a letter
    // This makes 60 bytes. A cut to 24 characters keeps 48 of them, while a cut to 24 bytes would
    // keep only 12 letters.
    std::string accented;
    for (int i = 0; i < 30; ++i) accented += "\xc3\xa9";  // 30 times e with an acute accent
    // The seed function runs before the game starts and the check after it has run for a while.
    // The comparison of stored rows is shared by all cases.
    struct Case {
        const char* what;
        std::function<void(sr::StoredSettings&)> seed;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a name of a million characters",
         [&](sr::StoredSettings& s) { s.setString("SHOWROOM_NAME", million); },
         [&] {
             EXPECT_EQ(text("text_ShowRoomName"), std::string(24, 'W')) << "cut to what the naming panel takes";
             EXPECT_EQ(find("BackWallName")->get<game::WallLettering>()->shown(), std::string(24, 'W'));
         }},
        {"a name of 30 two-byte characters",
         [&](sr::StoredSettings& s) { s.setString("SHOWROOM_NAME", accented); },
         [&] { EXPECT_EQ(text("text_ShowRoomName"), accented.substr(0, 48)) << "24 whole characters"; }},
        {"ramp positions not finite or outside the showroom",
         [](sr::StoredSettings& s) {
             // Each of ramps 0 to 3 has one bad coordinate: infinite x, infinite z, an x that is
             // finite but absurdly far away, and a height that is not a number. Ramp 4 is sound
             // and shows that skipping the others doesn't end the rebuild.
             s.setInt("RampNumber", 5);
             seedRamp(s, 0, {kInf, 0, 5});
             seedRamp(s, 1, {-7, 0, -kInf});
             seedRamp(s, 2, {1e30f, 0, 5});
             seedRamp(s, 3, {-7, std::nanf(""), 5});
             seedRamp(s, 4, {-7, 0, 5}, 5000);
         },
         [] {
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(ramp(i), nullptr) << "Ramp" << i;
                 EXPECT_TRUE(sr::Log::contains(StoredRamp::Key("Ramp", i) + ": stored position")) << "Ramp" << i;
             }
             ASSERT_NE(ramp(4), nullptr) << "the ramps after them are rebuilt";
             EXPECT_TRUE(ramp(4)->haveVehicle);
             EXPECT_EQ(clientsFor(ramp(4)), 1);
         }},
        {"a ramp count far beyond the stored ramps",
         [](sr::StoredSettings& s) {
             // This is the largest int, so counting even one past it would overflow.
             s.setInt("RampNumber", 2147483647);
             seedRamp(s, 0, {-7, 0, 5});
             seedRamp(s, 1, {7, 0, 5}, 5000);
         },
         [] {
             EXPECT_NE(ramp(0), nullptr);
             EXPECT_NE(ramp(1), nullptr);
             // With ramps 0.9 s apart, a third would have been due at about 2.0 s, long before the
             // check runs.
             EXPECT_EQ(ramp(2), nullptr) << "no ramp without keys of its own past the stored ones";
             EXPECT_EQ(sr::Scene::current().findComponents<RampHandler>(true).size(), 2u);
         }},
        {"negative and non-finite prices",
         [](sr::StoredSettings& s) {
             // Ramps 0 and 2 have an unusable sale price, which leaves them empty. Ramps 1 and 3
             // have a good sale price with an unusable offer, which must count as no offer and not
             // hold back a client.
             s.setInt("RampNumber", 4);
             seedRamp(s, 0, {-7, 0, 5}, -5000);
             seedRamp(s, 1, {7, 0, 5}, 5000, -100);
             seedRamp(s, 2, {-7, 0, 11}, kInf);
             seedRamp(s, 3, {7, 0, 11}, 5000, -kInf);
         },
         [] {
             for (int i : {0, 2}) {
                 SCOPED_TRACE(i);
                 ASSERT_NE(ramp(i), nullptr);
                 EXPECT_FALSE(ramp(i)->haveVehicle) << "no price: an empty ramp";
                 EXPECT_EQ(ramp(i)->text_VehicleSalePrice->text, "0");
                 EXPECT_EQ(clientsFor(ramp(i)), 0);
             }
             for (int i : {1, 3}) {
                 SCOPED_TRACE(i);
                 ASSERT_NE(ramp(i), nullptr);
                 EXPECT_TRUE(ramp(i)->haveVehicle);
                 EXPECT_EQ(ramp(i)->text_VehicleOffer->text, "0") << "no offer open";
                 EXPECT_FALSE(ramp(i)->sprite_Offer->activeInScene());
                 EXPECT_EQ(clientsFor(ramp(i)), 1) << "waits for a client, and gets one";
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is torn down and set up again by hand, so that no case starts with the rows
        // or objects of the one before.
        TearDown();
        SetUp();
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        c.seed(*store);
        // Taken after seeding and before the start, so it holds the values exactly as the game
        // will find them, including the two showroom flags.
        const auto before = store->entries();
        start();
        // Even if each skipped ramp used its turn, ramp 4 would come at 0.2 + 4 × 0.9 = 3.8 s,
        // which leaves about two seconds for its vehicle and client.
        runUntil(6.0);
        // A failed ASSERT inside a check returns from that lambda alone, so the rows below are
        // still compared.
        c.check();
        // Every row as it was: the game wrote none of these keys.
        for (const auto& e : before) {
            SCOPED_TRACE(e.key);
            ASSERT_TRUE(store->hasKey(e.key));
            // Each row is read back with the type it was seeded as.
            switch (e.type) {
                case sr::StoredSettings::Type::Int:
                    EXPECT_EQ(store->getInt(e.key, 0), e.i);
                    break;
                case sr::StoredSettings::Type::Float: {
                    const float now = store->getFloat(e.key, 0);
                    // NaN never equals itself, so a kept NaN needs the second half of the test.
                    // Infinities compare equal as usual.
                    EXPECT_TRUE(now == e.f || (std::isnan(now) && std::isnan(e.f))) << now;
                    break;
                }
                case sr::StoredSettings::Type::String:
                    // Comparing inside EXPECT_TRUE keeps a failure from printing a million
                    // characters, as EXPECT_EQ would try to show both strings.
                    EXPECT_TRUE(store->getString(e.key, "") == e.s);
                    break;
            }
        }
    }
}

}  // namespace
