// The player walks up to what stands on the floor and stops with the eye outside it: the view
// never cuts into a vehicle's shell.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/Showroom/VehicleHandler.h"
#include "game/State/StoredRamp.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/world/PlayerRig.h"

namespace {

using game_test::GameTest;

// How far a point in the model's frame lies outside what it draws.
float outside(const sr::MeshRenderer::Bounds& shell, glm::vec3 p) {
    return glm::length(glm::max(glm::max(shell.min - p, p - shell.max), glm::vec3(0)));
}

class PlayerCollisionTest : public GameTest {
protected:
    // Puts the player at `from` and walks it straight at `centre` for `steps` frames; the eye's end.
    glm::vec3 walkAt(glm::vec3 from, glm::vec3 centre, int steps) {
        GameManager& gm = *GameManager::Instance;
        auto* walker = gm.fpsPlayer->get<sr::FirstPersonWalker>();
        auto* input = gm.fpsPlayer->get<sr::FirstPersonInput>();
        EXPECT_TRUE(walker && input);
        if (!walker || !input) return from;
        walker->placeAt(from);
        frames(1);
        const glm::vec3 toward = glm::normalize(centre - from);
        input->setScriptedMove(walker->inputFromWorld({toward.x, toward.z}));
        frames(steps);
        input->setScriptedMove({0, 0});
        return gm.fpsMainCamera->transform().position();
    }
};

TEST_F(PlayerCollisionTest, WalkingIntoAVehicleOnItsRampStopsTheEyeOutsideItsShell) {
    // The longest car, its nose well past the turntable's edge; then the ramp turned a quarter.
    const auto& entries = game::catalogue::entries();
    int longest = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].style == game::catalogue::Style::Pickup) longest = static_cast<int>(i);
    const glm::vec3 centre(-5.2f, 0, 5.5f);
    store->setInt("RampNumber", 1);
    store->setFloat(StoredRamp::Key("RampPosX", 0), centre.x);
    store->setFloat(StoredRamp::Key("RampPosZ", 0), centre.z);
    store->setFloat(StoredRamp::Key("SalePrice", 0), 12000);
    store->setInt(StoredRamp::Key("CurrentRampVeicle", 0), longest);
    start();
    runUntil(1.5);
    GameManager& gm = *GameManager::Instance;
    auto* walker = gm.fpsPlayer->get<sr::FirstPersonWalker>();
    auto* input = gm.fpsPlayer->get<sr::FirstPersonInput>();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(input, nullptr);
    sr::SceneObject* model = find("Ramp0/Vehicles")->get<VehicleHandler>()->vehicleList[static_cast<std::size_t>(longest)].vehicleObject.get();
    ASSERT_TRUE(model && model->activeInScene());
    const float nearPlane = gm.fpsMainCamera->get<sr::Camera>()->nearPlane;

    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 1) model->transform().setRotation(model->transform().rotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        const auto shell = sr::MeshRenderer::boundsUnder(*model);
        ASSERT_TRUE(shell);
        // From every side, aimed at the middle and past it.
        for (int k = 0; k < 16; ++k) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", side " + std::to_string(k));
            const float a = 6.2832f * static_cast<float>(k) / 16.0f;
            const glm::vec3 from = centre + 5.5f * glm::vec3(std::cos(a), 0, std::sin(a));
            const glm::vec3 eye = walkAt(from, centre, 150);  // 2.5 s at 4 m/s: well past the middle were nothing in the way
            const glm::vec3 local = model->transform().inverseTransformPoint(eye);
            const float gap = outside(*shell, local);
            EXPECT_GE(gap, nearPlane) << "eye at " << eye.x << ", " << eye.z;
            EXPECT_GT(glm::length(glm::vec2(eye.x - from.x, eye.z - from.z)), 1.5f) << "the walk came up to the ramp";
        }
    }
}

TEST_F(PlayerCollisionTest, WalkingIntoACarParkedOnTheLotStopsTheEyeOutsideItsShell) {
    // A bought showroom: the for-sale sign's zone would stop the walks.
    store->setInt("SHOWROOM_PurchasedId", 1);
    start();
    runUntil(1.5);
    const float nearPlane = GameManager::Instance->fpsMainCamera->get<sr::Camera>()->nearPlane;
    sr::SceneObject* lot = find("ParkedCars");
    ASSERT_NE(lot, nullptr);
    ASSERT_FALSE(lot->children().empty());
    // The bays stand 5 m or more apart and 2 m off the showroom's front wall: the walks come from
    // the lot's side, head on, askew, along the row and from the wall's side, clear of the neighbours.
    const float sides[] = {0, 90, 130, 160, 180, 200, 230, 270};
    for (sr::SceneObject* car : lot->children()) {
        const auto shell = sr::MeshRenderer::boundsUnder(*car);
        ASSERT_TRUE(shell);
        const glm::vec3 centre = car->transform().position();
        for (float degrees : sides) {
            SCOPED_TRACE(car->name() + " from " + std::to_string(static_cast<int>(degrees)) + " degrees");
            const float a = glm::radians(degrees);
            const glm::vec3 from = centre + 3.4f * glm::vec3(std::sin(a), 0, std::cos(a));
            const glm::vec3 eye = walkAt(from, centre, 54);  // 0.9 s at 4 m/s: just past the middle were nothing in the way
            EXPECT_GE(outside(*shell, car->transform().inverseTransformPoint(eye)), nearPlane) << "eye at " << eye.x << ", " << eye.z;
            EXPECT_GT(glm::length(glm::vec2(eye.x - from.x, eye.z - from.z)), 0.5f) << "the walk came up to the car";
        }
    }
}

// Long cars on four turntables shut a back corner of the showroom for the player's body, through
// gaps the clients' mesh (carved by the turntables alone) leaves open. The ways the walk map
// gives the body out of there are ways the body walks; the clients' ways there run into a car.
TEST_F(PlayerCollisionTest, ThePlayersWalkMapLeadsOutOfACornerThatLongCarsShut) {
    const auto& entries = game::catalogue::entries();
    int coupe = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].objectName == "Car_SuperCoupe") coupe = static_cast<int>(i);
    ASSERT_GE(coupe, 0);
    const glm::vec2 ramps[] = {{5.98f, 5.36f}, {-7.87f, 8.48f}, {-0.13f, 10.77f}, {-4.08f, 13.16f}, {9.87f, 8.96f}, {-3.61f, 5.83f}};
    store->setInt("RampNumber", 6);
    for (int i = 0; i < 6; ++i) {
        store->setFloat(StoredRamp::Key("RampPosX", i), ramps[i].x);
        store->setFloat(StoredRamp::Key("RampPosZ", i), ramps[i].y);
        store->setFloat(StoredRamp::Key("SalePrice", i), 36400);
        store->setInt(StoredRamp::Key("CurrentRampVeicle", i), coupe);
    }
    start();
    runUntil(1.5);
    sr::SceneObject* player = GameManager::Instance->fpsPlayer.get();
    ASSERT_NE(player, nullptr);
    // Along each stretch in 5 cm steps, as the walk moves the body: where it is held short, false.
    auto walks = [player](const std::vector<glm::vec3>& corners) {
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            glm::vec3 at = corners[i];
            const glm::vec3 leg = corners[i + 1] - corners[i];
            const int steps = static_cast<int>(std::ceil(glm::length(leg) / 0.05f));
            const glm::vec3 d = leg / static_cast<float>(std::max(steps, 1));
            for (int k = 0; k < steps; ++k) {
                const glm::vec3 to = sr::PhysicsWorld::current().moveCapsule(at, game::kBodyRadius, 1.8f, {d.x, 0, d.z}, player);
                if (glm::length(glm::vec2(to.x - at.x - d.x, to.z - at.z - d.z)) > 1e-3f) return false;
                at = to;
            }
        }
        return true;
    };
    const glm::vec3 corner(-6.23f, 0, 11.09f);
    const glm::vec3 targets[] = {{-9, 0, 4}, {-3, 0, 1}, {0, 0, 7}, {6, 0, 4}, {12, 0, 10}};
    sr::NavMesh& mesh = sr::NavMesh::current();
    for (glm::vec3 to : targets) {
        SCOPED_TRACE("to " + std::to_string(to.x) + ", " + std::to_string(to.z));
        std::vector<glm::vec3> clients, body;
        ASSERT_TRUE(mesh.calculatePath(corner, to, &clients));
        EXPECT_FALSE(walks(clients)) << "the clients' way runs into a car";
        ASSERT_TRUE(mesh.calculatePath(corner, to, &body, sr::NavMesh::Walker::Body));
        EXPECT_TRUE(walks(body));
    }
}

}  // namespace
