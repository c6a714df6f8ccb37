#include "game/scenes/world/PlayerRig.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Volume.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/HandRamp.h"
#include "game/Showroom/PlayerController.h"
#include "game/scenes/world/RampTemplate.h"
#include "game/scenes/kit/SceneKit.h"

namespace game {

using sr::PortableMath;
namespace {

// Placement mode pins the view 30 degrees down; the ghost hangs on the camera where that view
// meets the floor, turned back up so that it lies flat. It travels and turns with the view.
constexpr float kPlacementPitch = 30.0f;

void buildGhostRamp(sr::SceneObject* camera, GameManager& gm) {
    const float reach = kEyeHeight / PortableMath::sin(glm::radians(kPlacementPitch));
    sr::SceneObject* ghost = kit::node("handvehicleRamp", camera, glm::vec3(0, 0, reach));
    ghost->transform().setLocalRotation(
        PortableMath::angleAxis(glm::radians(-kPlacementPitch), glm::vec3(1, 0, 0)));
    // Its own material: the placement check recolours it (white free, red blocked).
    auto material = sr::Material::make("ramp_Material", glm::vec4(1, 1, 1, 0.45f), true);
    auto* mesh = ghost->add<sr::MeshRenderer>(sr::Primitive::Cylinder, glm::vec3(kRampDiameter, kRampHeight, kRampDiameter), material);
    mesh->center = glm::vec3(0, kRampHeight * 0.5f, 0);
    mesh->castShadows = false;
    // A dark rim round its foot, so that the white ghost reads against the white floor.
    auto rim = ghost->add<sr::MeshRenderer>(sr::Primitive::Cylinder, glm::vec3(kRampDiameter + 0.16f, 0.03f, kRampDiameter + 0.16f),
                                            sr::Material::make("ramp_Ghost_Rim", glm::vec4(0.08f, 0.1f, 0.14f, 0.4f), true));
    rim->center = glm::vec3(0, 0.015f, 0);
    rim->castShadows = false;

    sr::SceneObject* zone = kit::node("handVehicleRamp_Trigger", ghost);
    kit::onLayer(kit::trigger(zone, glm::vec3(kRampDiameter - 0.1f, 1.2f, kRampDiameter - 0.1f), glm::vec3(0, 0.65f, 0)),
                 kit::layer::Ghost, sr::Volume::bit(kit::layer::Obstacle));
    zone->add<HandRamp>()->ramp_Material = material;
    ghost->setActive(false);
    gm.handvehicleRamp = ghost;
    gm.handVehicleRamp_Trigger = zone;
}

}  // namespace

void buildPlayerRig(GameManager& gm) {
    // Outside on the forecourt, facing the showroom; level environments move it (playerSpwner).
    const glm::vec3 spawn(0, 0, -9.5f);
    sr::SceneObject* spawner = kit::node("playerSpwner", nullptr, spawn);
    gm.playerSpwner = spawner;

    sr::SceneObject* rig = kit::node("fpsMain", nullptr, spawn);
    sr::SceneObject* body = kit::node("fpsPlayer", rig);
    body->setTag("Player");
    // Solid, so that the zones (triggers) see it; it never carves the clients' floor.
    kit::solid(body, glm::vec3(0.7f, 1.8f, 0.7f), glm::vec3(0, 0.9f, 0), false)->layer = kit::layer::Player;
    // Clients walk round the player as round each other; the crowd never steers this body.
    body->add<sr::NavAgent>(sr::NavAgent::Kind::FollowedBody)->radius = 0.35f;
    auto* input = body->add<sr::FirstPersonInput>();
    auto* walker = body->add<sr::FirstPersonWalker>();
    walker->radius = kBodyRadius;
    body->add<PlayerController>();

    sr::SceneObject* camera = kit::node("fpsMainCamera", body, glm::vec3(0, kEyeHeight, 0));
    camera->add<sr::Camera>(0, 62.0f);
    auto* look = camera->add<SmoothMouseLook>();
    look->playerObj = body;
    look->turnedWhileHandHintDue = [] {
        if (auto* gm = GameManager::Instance.get()) gm->ShowHandTutorial();
    };

    input->view = camera;
    input->movementAllowed = [] {
        auto* gm = GameManager::Instance.get();
        return !gm || gm->canPlayerMove;
    };
    if (auto* hint = gm.image_dragJoyeStick.get()) input->moveHint = hint->object();
    walker->view = camera;
    walker->input = input;

    buildGhostRamp(camera, gm);

    gm.fpsMain = rig;
    gm.fpsPlayer = body;
    gm.fpsMainCamera = camera;
}

}  // namespace game
