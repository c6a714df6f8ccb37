#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/InteractableItems.h"
#include "game/Showroom/RampHandler.h"

namespace {

using game_test::GameTest;

// The gameplay scene's layout: where a play script's goto puts the player must be free floor,
// and the clients' walks must be possible.
class SceneLayoutTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Owned and open, so every zone is present, with one ramp standing in the showroom.
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("RampNumber", 1);
        store->setFloat("RampPosX0", -7);
        store->setFloat("RampPosZ0", 5);
        start();
        runUntil(0.5);
    }
    // A player's body standing at a floor point touches no solid volume.
    static std::vector<std::string> solidsAt(glm::vec3 floor) {
        std::vector<std::string> out;
        for (sr::Volume* v : sr::PhysicsWorld::current().overlapBox(floor + glm::vec3(0, 0.9f, 0), glm::vec3(0.35f, 0.85f, 0.35f),
                                                                 glm::quat(1, 0, 0, 0), sr::QueryTriggers::Ignore))
            if (v->object() != GameManager::Instance->fpsPlayer.get()) out.push_back(v->object()->path());
        return out;
    }
    static std::string joined(const std::vector<std::string>& v) {
        std::string s;
        for (auto& x : v) s += x + " ";
        return s;
    }
};

TEST_F(SceneLayoutTest, EveryZoneCentreIsFreeFloor) {
    // The sign's zone is inactive once the showroom is owned; show it for the check.
    GameManager::Instance->showRoomPurchase->setActive(true);
    frames(1);
    auto zones = sr::Scene::current().findComponents<InteractableItems>();
    ASSERT_GE(zones.size(), 4u);
    for (InteractableItems* z : zones) {
        const glm::vec3 p = z->object()->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << z->object()->path();
        EXPECT_EQ(joined(solidsAt(p)), "") << z->object()->path();
    }
    EXPECT_EQ(joined(solidsAt(GameManager::Instance->playerSpwner->transform().position())), "");
}

TEST_F(SceneLayoutTest, ARampsPlayerSpotLiesInItsZone) {
    auto* ramp = find("Ramp0")->get<RampHandler>();
    const glm::vec3 spot = ramp->playerPosition->transform().position();
    sr::Volume* zone = ramp->interactableItems->object()->get<sr::Volume>();
    EXPECT_TRUE(zone->worldBox().contains(spot + glm::vec3(0, 0.5f, 0)));
    EXPECT_EQ(joined(solidsAt(spot)), "");
    // Nothing that stands still touches the zone: only a body walking in is reported.
    auto touching = sr::PhysicsWorld::current().overlapBox(zone->worldBox().center, zone->worldBox().half, zone->worldBox().rotation);
    for (sr::Volume* v : touching) EXPECT_EQ(v, zone) << v->object()->path();
}

TEST_F(SceneLayoutTest, ClientsCanWalkFromThePavementToARampAndOut) {
    auto& nav = sr::NavMesh::current();
    ASSERT_TRUE(nav.ensureBuilt());
    auto* ramp = find("Ramp0")->get<RampHandler>();
    const glm::vec3 spot = ramp->clientPostion->transform().position();
    auto& gm = *GameManager::Instance;
    for (const sr::Template& t : gm.clientList) {
        EXPECT_TRUE(nav.calculatePath(t.position(), spot)) << "from " << t.position().x << ", " << t.position().z;
        for (const auto& exit : gm.clientDestinationPoint) EXPECT_TRUE(nav.calculatePath(spot, exit->transform().position()));
    }
    EXPECT_TRUE(nav.calculatePath(gm.firstClientPosition->transform().position(), spot));
}

TEST_F(SceneLayoutTest, TheCarriedGhostMeetsRampsAndHurdlesButNotTheFloor) {
    auto& gm = *GameManager::Instance;
    gm.Show_HandRamp();
    auto* walker = gm.fpsPlayer->get<sr::FirstPersonWalker>();
    auto blockers = [&] {
        std::vector<std::string> out;
        const sr::WorldBox box = gm.handVehicleRamp_Trigger->get<sr::Volume>()->worldBox();
        for (sr::Volume* v : sr::PhysicsWorld::current().overlapBox(box.center, box.half, box.rotation))
            if (v->object()->compareTag("Ramp") || v->object()->compareTag("RampHurdle")) out.push_back(v->object()->name());
        return out;
    };
    struct Case {
        glm::vec3 player;
        const char* blocker;  // empty: a free spot
    };
    // The view looks along +Z; the ghost lies about 2.8 m ahead of the player.
    const Case cases[] = {{{-7, 0, 2.2f}, "Platform"}, {{4, 0, 5.2f}, "PillarRight"}, {{-8.5f, 0, 10.4f}, "SalesDesk"}, {{6, 0, 1.5f}, ""}};
    for (const Case& c : cases) {
        walker->placeAt(c.player);
        runUntil(sinceStart() + 1.0);
        const auto found = blockers();
        if (*c.blocker) {
            EXPECT_EQ(joined(found), std::string(c.blocker) + " ") << c.player.x << ", " << c.player.z;
        } else {
            EXPECT_TRUE(found.empty()) << joined(found);
        }
    }
}

// The physics reports only the pairs the game's rules read: the player in a zone, obstacles
// under the ghost. Clients overlap zones, each other and the ghost without a contact.
TEST_F(SceneLayoutTest, ContactsAreOnlyThoseTheRulesRead) {
    auto& gm = *GameManager::Instance;
    auto& world = sr::PhysicsWorld::current();
    auto* ramp = find("Ramp0")->get<RampHandler>();
    sr::Volume* zone = ramp->interactableItems->object()->get<sr::Volume>();
    sr::Volume* platform = find("Ramp0/Platform")->get<sr::Volume>();
    sr::Volume* body = gm.fpsPlayer->get<sr::Volume>();
    sr::Volume* ghost = gm.handVehicleRamp_Trigger->get<sr::Volume>();

    const glm::vec3 spot = ramp->playerPosition->transform().position();
    std::vector<sr::Volume*> clients;
    for (int i = 0; i < 2; ++i) {
        sr::SceneObject* c = gm.clientList[static_cast<std::size_t>(i)].instantiate();
        c->get<sr::NavAgent>()->warp(spot + glm::vec3(0.3f * static_cast<float>(i), 0, 0.5f));
        clients.push_back(c->get<sr::Volume>());
    }
    gm.Show_HandRamp();
    gm.fpsPlayer->get<sr::FirstPersonWalker>()->placeAt(spot);
    frames(10);

    ASSERT_TRUE(zone->worldBox().overlaps(clients[0]->worldBox()) && clients[0]->worldBox().overlaps(clients[1]->worldBox()));
    ASSERT_TRUE(ghost->worldBox().overlaps(platform->worldBox()) && ghost->worldBox().overlaps(zone->worldBox()));
    EXPECT_TRUE(world.touching(*zone, *body));
    EXPECT_TRUE(world.touching(*ghost, *platform));
    EXPECT_FALSE(world.touching(*ghost, *zone));
    EXPECT_FALSE(world.touching(*ghost, *body));
    for (sr::Volume* c : clients) {
        EXPECT_FALSE(world.touching(*zone, *c));
        EXPECT_FALSE(world.touching(*ghost, *c));
    }
    EXPECT_FALSE(world.touching(*clients[0], *clients[1]));
}

TEST_F(SceneLayoutTest, TagsTheGameReliesOn) {
    auto& gm = *GameManager::Instance;
    EXPECT_GE(sr::Scene::current().findAllWithTag("RampHurdle").size(), 3u);
    EXPECT_EQ(find("Ramp0/Platform")->tag(), "Ramp");
    EXPECT_EQ(gm.handVehicleRamp_Trigger->parent(), gm.handvehicleRamp.get());
    EXPECT_EQ(gm.fpsPlayer->tag(), "Player");
    EXPECT_EQ(gm.dummyRamp->tag(), "DummyRamp");
    EXPECT_EQ(find("RampShowArea_Front")->tag(), "RampShow");
    EXPECT_EQ(find("RampShowArea_Back")->tag(), "RampShow");
}

}  // namespace

namespace {

// The world box of every box-shaped renderer under an object (none of them turned).
struct Slab {
    std::string what;
    glm::vec3 min, max;
};
std::vector<Slab> boxesUnder(sr::SceneObject* root) {
    std::vector<Slab> out;
    for (sr::MeshRenderer* m : sr::Scene::current().findComponents<sr::MeshRenderer>(true)) {
        bool under = false;
        for (sr::SceneObject* o = m->object(); o; o = o->parent()) under = under || o == root;
        if (!under || m->primitive != sr::Primitive::Box) continue;
        const glm::vec3 c = m->object()->transform().position() + m->center;
        out.push_back({m->object()->path() + " " + m->materials.front()->name, c - m->size * 0.5f, c + m->size * 0.5f});
    }
    return out;
}

// Two faces in one plane, turned the same way with overlapping areas, flicker against each
// other at every distance. (Parts that merely touch, back to back, hide those faces.)
TEST_F(SceneLayoutTest, NoTwoPartsOfTheForSaleSignShareAFacePlane) {
    GameManager::Instance->showRoomPurchase->setActive(true);
    const std::vector<Slab> parts = boxesUnder(GameManager::Instance->showRoomPurchase.get());
    ASSERT_GE(parts.size(), 4u) << "two posts, the board and its face";
    auto spans = [](float a0, float a1, float b0, float b1) { return a0 < b1 - 1e-4f && b0 < a1 - 1e-4f; };
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Slab &a = parts[i], &b = parts[j];
            for (int axis = 0; axis < 3; ++axis) {
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                if (!spans(a.min[u], a.max[u], b.min[u], b.max[u]) || !spans(a.min[v], a.max[v], b.min[v], b.max[v])) continue;
                EXPECT_GT(std::abs(a.min[axis] - b.min[axis]), 1e-3f) << a.what << " and " << b.what << " share a face plane";
                EXPECT_GT(std::abs(a.max[axis] - b.max[axis]), 1e-3f) << a.what << " and " << b.what << " share a face plane";
            }
        }
}

}  // namespace
