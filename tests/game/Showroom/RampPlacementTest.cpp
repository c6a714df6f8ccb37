// Carrying the ghost ramp and placing ramps in the real gameplay scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include <unistd.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/Navigator/GUIManager.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/HandRamp.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/State/AppDataManager.h"

namespace {

using game_test::GameTest;

// Places ramps as a player does: stand() moves the player, carry() takes up the ghost through its
// button, and confirm() presses the button that puts the ramp down. Every test begins with a
// bought and opened showroom.
class RampPlacementTest : public GameTest {
protected:
    void SetUp() override {
        // The base class has to run first, because seed() writes to the store it provides.
        GameTest::SetUp();
        seed(*store);
    }
    // Takes the settings as an argument so that a test with its own file-backed settings can give
    // them the same start.
    static void seed(sr::StoredSettings& s) {
        s.setInt("SHOWROOM_PurchasedId", 1);
        s.setInt("CanShowRoomOpen", 1);
    }
    static GameManager& gm() { return *GameManager::Instance; }
    static HandRamp& ghost() { return *gm().handVehicleRamp_Trigger->get<HandRamp>(); }
    // A button counts as shown only if it and all its parents are active; an empty reference
    // counts as hidden.
    static bool shown(const sr::Ref<sr::Button>& b) { return b && b->object()->activeInScene(); }
    // The view looks along +Z; the ghost lies about 2.8 m ahead of the player.
    void stand(glm::vec3 at) {
        gm().fpsPlayer->get<sr::FirstPersonWalker>()->placeAt(at);
        // The ghost and its blocked state follow the player over the next frames, so they are not
        // read straight after the move.
        frames(6);
    }
    // Returns nothing because the ASSERT macros need a void function. A failure here ends only
    // this helper, and the calling test goes on.
    void carry() {
        ASSERT_TRUE(shown(gm().button_ShowHandRamp));
        ASSERT_TRUE(gm().button_ShowHandRamp->press());
        frames(3);
    }
    bool confirm() { return gm().button_HandRamp_Ok->press(); }
    static std::int64_t coins() { return AppDataManager::Instance->COINS(); }
};

// Starts with the price of exactly three ramps, so the last purchase has to succeed with the
// balance equal to the price and leave 0.
TEST_F(RampPlacementTest, ExactlyTheRampPricePlacesRampsWithIdsInOrder) {
    store->setInt("COINS", 3 * GameManager::kRampPrice);
    start();
    runUntil(1.0);
    const glm::vec3 spots[] = {{-6, 0, 1.5f}, {0, 0, 1.5f}, {6, 0, 1.5f}};
    const int counters[] = {1, 0, 1};  // the second confirmation shows an interstitial and restarts the count
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        stand(spots[n]);
        carry();
        ASSERT_FALSE(ghost().blocked());
        ASSERT_TRUE(shown(gm().button_HandRamp_Ok));
        // Read before the confirmation, which puts the ghost away. The ramp must be stored at
        // exactly this point, without rounding.
        const glm::vec3 at = gm().handvehicleRamp->transform().position();
        ASSERT_TRUE(confirm());
        EXPECT_EQ(store->getInt("RampNumber", -1), n + 1);
        // The default of -99 lies far from any spot used here, so a missing key cannot pass for a
        // position.
        EXPECT_EQ(store->getFloat(StoredRamp::Key("RampPosX", n), -99), at.x);
        EXPECT_EQ(store->getFloat(StoredRamp::Key("RampPosY", n), -99), at.y);
        EXPECT_EQ(store->getFloat(StoredRamp::Key("RampPosZ", n), -99), at.z);
        sr::SceneObject* ramp = find(StoredRamp::Key("Ramp", n));
        ASSERT_NE(ramp, nullptr);
        EXPECT_EQ(ramp->get<RampHandler>()->RampID, n);
        EXPECT_EQ(ramp->transform().rotation(), gm().rampPrefab.rotation()) << "the template's own heading";
        EXPECT_EQ(gm().rampOkCounter, counters[n]);
        EXPECT_FALSE(gm().handvehicleRamp->activeSelf()) << "the ghost is put away";
        EXPECT_EQ(coins(), (2 - n) * GameManager::kRampPrice);
        frames(30);
    }
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store->getInt("COINS", -1), 0);
    // The ghost lies straight ahead along +Z, so it shares the x of the player standing at -6.
    EXPECT_TRUE(sr::Log::contains("Pos x= -6"));
}

TEST_F(RampPlacementTest, OneCoinShortOpensTheTooFewCoinsPanelAndStoresNothing) {
    store->setInt("COINS", GameManager::kRampPrice - 1);
    start();
    runUntil(1.0);
    stand({0, 0, 1.5f});
    carry();
    // Locked by hand, so that the check at the end shows the refused confirmation releasing it.
    gm().canPlayerMove = false;
    ASSERT_TRUE(confirm());
    EXPECT_EQ(GUIManager::Instance->CURRENTSCREENNAME(), OrvScreenName::InsufficientCash);
    // Asks for the key and not its value, since a stored 0 would read just like no ramps.
    EXPECT_FALSE(store->hasKey("RampNumber"));
    EXPECT_FALSE(store->hasKey("RampPosX0"));
    EXPECT_EQ(find("Ramp0"), nullptr);
    EXPECT_EQ(coins(), GameManager::kRampPrice - 1);
    EXPECT_TRUE(gm().handvehicleRamp->activeSelf()) << "still carried";
    EXPECT_TRUE(gm().canPlayerMove) << "a confirmation releases the movement lock";
}

TEST_F(RampPlacementTest, TheGhostIsRedWithoutConfirmOverAPillarOrARampAndWhiteOnceClear) {
    store->setInt("RampNumber", 1);
    store->setFloat("RampPosX0", -7);
    store->setFloat("RampPosZ0", 5);
    start();
    runUntil(1.0);
    stand({6, 0, 1.5f});
    carry();
    struct Case {
        const char* over;
        glm::vec3 player;
        bool blocked;
    };
    // Blocked and clear places alternate, so each step tests a change of state and nothing can
    // pass on a leftover one. With the ghost 2.8 m ahead, a player at z 2.2 holds it right over
    // the ramp stored at z 5.
    const Case cases[] = {{"a placed ramp", {-7, 0, 2.2f}, true}, {"clear floor", {6, 0, 1.5f}, false},
                          {"a pillar", {4, 0, 5.2f}, true},       {"clear again", {6, 0, 1.5f}, false},
                          {"the desk", {-8.5f, 0, 10.4f}, true},   {"clear once more", {6, 0, 1.5f}, false},
                          {"the street, carried out", {6, 0, -7}, true}, {"the floor again", {6, 0, 1.5f}, false},
                          // Middle over the floor, turntable through a wall.
                          {"against the side wall", {10.6f, 0, 1.5f}, true}, {"off the side wall", {8.5f, 0, 1.5f}, false},
                          {"against the back wall", {0, 0, 12.6f}, true},    {"off the back wall", {0, 0, 10.5f}, false}};
    for (const Case& c : cases) {
        stand(c.player);
        EXPECT_EQ(ghost().blocked(), c.blocked) << c.over;
        EXPECT_EQ(shown(gm().button_HandRamp_Ok), !c.blocked) << c.over;
        const glm::vec4 colour = ghost().ramp_Material->color;
        // The alpha is left out here and checked by itself, because the tint may change only the
        // red, green and blue.
        EXPECT_EQ(glm::vec3(colour), c.blocked ? glm::vec3(1, 0, 0) : glm::vec3(1, 1, 1)) << c.over;
        EXPECT_LT(colour.a, 1.0f) << "still see-through";
    }
    ASSERT_TRUE(gm().button_HandRamp_Cancel->press());
    EXPECT_EQ(glm::vec3(ghost().ramp_Material->color), glm::vec3(1, 1, 1)) << "white when put away";
    EXPECT_FALSE(store->hasKey("RampPosX1"));
}

TEST_F(RampPlacementTest, ARestartRebuildsEveryPlacedRampWhereItWasPut) {
    start();
    runUntil(1.0);
    std::map<int, glm::vec3> placed;
    int n = 0;
    for (glm::vec3 spot : {glm::vec3(-6, 0, 1.5f), glm::vec3(6, 0, 8.0f)}) {
        stand(spot);
        carry();
        ASSERT_TRUE(confirm());
        placed[n] = find(StoredRamp::Key("Ramp", n))->transform().position();
        ++n;
        frames(30);
    }
    // The old engine has to be gone before the new one is built. Assignment alone would construct
    // the second while the first still exists. The store outlives both and carries the ramps over.
    engine.reset();
    engine = std::make_unique<sr::Engine>();
    game::registerGameScenes(*engine);
    start();
    runUntil(3.0);
    for (const auto& [id, at] : placed) {
        sr::SceneObject* r = find(StoredRamp::Key("Ramp", id));
        ASSERT_NE(r, nullptr) << id;
        // Compared with a small tolerance, as the position has been through the store and the
        // rebuilt scene.
        EXPECT_LE(glm::distance(r->transform().position(), at), 1e-4f) << id;
    }
    EXPECT_EQ(find("Ramp2"), nullptr);
}

// A hand-edited count far beyond the stored ramps: the next ramp takes the number after the
// stored ones, and the count follows it (n + 1 on the count would overflow).
TEST_F(RampPlacementTest, ACountBeyondTheStoredRampsGivesTheNextRampTheNumberAfterThem) {
    // Only ramp 0 has position keys, so the new ramp becomes number 1 and the count drops from the
    // largest int to 2.
    store->setInt("RampNumber", 2147483647);
    store->setFloat("RampPosX0", 6);
    store->setFloat("RampPosZ0", 11);
    start();
    runUntil(1.0);
    ASSERT_NE(find("Ramp0"), nullptr);
    stand({-6, 0, 1.5f});
    carry();
    ASSERT_TRUE(confirm());
    EXPECT_NE(find("Ramp1"), nullptr);
    EXPECT_TRUE(store->hasKey("RampPosX1"));
    EXPECT_EQ(store->getInt("RampNumber", -1), 2);
}

// The position keys and the ramp count reach the save file in one commit.
TEST_F(RampPlacementTest, APlacedRampReachesTheFileWhole) {
    // The process id keeps test runs going on at the same time from sharing a file, and the
    // removal clears what an earlier process with the same id may have left.
    const auto file = std::filesystem::temp_directory_path() / ("showroom-placement-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    auto disk = sr::StoredSettings::openFile(file);
    // SetUp() seeded only the fixture's own store, so this one needs the same values, and it must
    // be current before start() for the scene to use it.
    seed(*disk);
    sr::StoredSettings::setCurrent(disk.get());
    start();
    runUntil(1.0);
    stand({0, 0, 1.5f});
    carry();
    ASSERT_TRUE(confirm());
    {
        // A second handle sees only what has reached the file, while asking `disk` could also show
        // values still waiting for the commit.
        auto reader = sr::StoredSettings::openFile(file);
        EXPECT_FALSE(reader->hasKey("RampNumber"));
        EXPECT_FALSE(reader->hasKey("RampPosX0")) << "nothing written before the frame's commit";
    }
    frames(1);
    {
        auto reader = sr::StoredSettings::openFile(file);
        EXPECT_EQ(reader->getInt("RampNumber", -1), 1);
        EXPECT_TRUE(reader->hasKey("RampPosX0") && reader->hasKey("RampPosY0") && reader->hasKey("RampPosZ0"));
    }
    // The order matters: the engine goes while its settings still exist, the current settings
    // point back to the fixture's store before `disk` is freed, and the file is removed once
    // nothing holds it open.
    engine.reset();
    sr::StoredSettings::setCurrent(store.get());
    disk.reset();
    std::filesystem::remove(file);
}

// Each press turns the vehicle by the y component of its rotation quaternion plus or minus 10,
// taken as degrees. That component lies between -1 and 1, hence 9 to 11 degrees: at y = 0.5 one
// button turns it 10.5 degrees and the other 9.5.
TEST_F(RampPlacementTest, TheRotationButtonsTurnTheVehicleNineToElevenDegreesAndStoreNothing) {
    store->setInt("RampNumber", 1);
    store->setFloat("RampPosX0", -7);
    store->setFloat("RampPosZ0", 5);
    store->setFloat("SalePrice0", 5000);
    store->setInt("CurrentRampVeicle0", 3);
    start();
    runUntil(1.0);
    // The rotation buttons appear when the player stands at the ramp's interactable items.
    stand(find("Ramp0/interactableItems")->transform().position());
    ASSERT_TRUE(shown(gm().button_Rotate_Pos));
    sr::SceneObject* vehicle = find("Ramp0")->get<RampHandler>()->gameobject_Vehicle.get();
    ASSERT_NE(vehicle, nullptr);
    const auto before = store->entries().size();
    for (auto* b : {&gm().button_Rotate_Pos, &gm().button_Rotate_Neg}) {
        // Twenty presses each way carry the vehicle through many headings, so y takes many values
        // and not just the first.
        for (int i = 0; i < 20; ++i) {
            const glm::quat q0 = vehicle->transform().rotation();
            const float y = q0.y;
            ASSERT_TRUE((*b)->press());
            const glm::quat q1 = vehicle->transform().rotation();
            // The angle of the rotation between the two headings has no sign, so the expected
            // value is made absolute as well.
            const float turned = glm::degrees(glm::angle(glm::inverse(q0) * q1));
            const float expected = std::fabs(b == &gm().button_Rotate_Pos ? y + 10.0f : y - 10.0f);
            EXPECT_NEAR(turned, expected, 0.01f);
            EXPECT_GE(turned, 9.0f - 0.01f);
            EXPECT_LE(turned, 11.0f + 0.01f);
        }
    }
    EXPECT_EQ(store->entries().size(), before) << "the turn is not stored";
}

}  // namespace
