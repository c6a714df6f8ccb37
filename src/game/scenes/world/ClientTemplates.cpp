#include "game/scenes/world/ClientTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/ClientFootsteps.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/ClientBody.h"

namespace game {
namespace {

using namespace kit;
using sr::Primitive;

struct Look {
    ClientBody::Look body;
    float speed;
};

// Walking swings the legs and arms back and forth; each half swing starts the other.
void addAnimations(sr::SceneObject* root) {
    auto* anim = root->add<sr::AnimationController>();
    sr::Ref<sr::AnimationController> ref(anim);
    auto swing = std::make_shared<std::function<void(bool)>>();
    std::weak_ptr<std::function<void(bool)>> weak = swing;
    *swing = [ref, weak](bool forward) {
        sr::AnimationController* a = ref.get();
        if (!a || !a->getBool("Walk")) return;
        const float s = forward ? 1.0f : -1.0f;
        sr::AnimClip c;
        c.name = forward ? "WalkForward" : "WalkBack";
        c.duration = 0.42;
        c.ease = sr::Ease::InOutSine;
        c.turn("Body/LegL", glm::vec3(22 * s, 0, 0)).turn("Body/LegR", glm::vec3(-22 * s, 0, 0));
        c.turn("Body/ArmL", glm::vec3(-16 * s, 0, 0)).turn("Body/ArmR", glm::vec3(16 * s, 0, 0));
        // The leg swinging back bends at the knee; the one reaching forward straightens.
        c.turn("Body/LegL/KneeL", glm::vec3(forward ? 38 : 4, 0, 0)).turn("Body/LegR/KneeR", glm::vec3(forward ? 4 : 38, 0, 0));
        c.then([weak, forward] {
            if (auto next = weak.lock()) (*next)(!forward);
        });
        a->play(std::move(c));
    };

    sr::AnimClip startWalking;
    startWalking.name = "WalkStart";
    startWalking.duration = 0.21;
    startWalking.ease = sr::Ease::OutQuad;
    startWalking.turn("Body/LegL", glm::vec3(22, 0, 0)).turn("Body/LegR", glm::vec3(-22, 0, 0));
    startWalking.turn("Body/ArmL", glm::vec3(-16, 0, 0)).turn("Body/ArmR", glm::vec3(16, 0, 0));
    startWalking.turn("Body/LegL/KneeL", glm::vec3(38, 0, 0)).turn("Body/LegR/KneeR", glm::vec3(4, 0, 0));
    startWalking.then([swing] { (*swing)(false); });

    sr::AnimClip stand;
    stand.name = "Stand";
    stand.duration = 0.25;
    stand.turn("Body/LegL", glm::vec3(0)).turn("Body/LegR", glm::vec3(0));
    stand.turn("Body/ArmL", glm::vec3(0)).turn("Body/ArmR", glm::vec3(0));
    stand.turn("Body/LegL/KneeL", glm::vec3(0)).turn("Body/LegR/KneeR", glm::vec3(0));
    anim->setFlagClips("Walk", std::move(startWalking), std::move(stand));

    // The offer: the right hand goes up, holds, and comes down again.
    sr::AnimClip offer;
    offer.name = "MakeOffer";
    offer.duration = 0.5;
    offer.ease = sr::Ease::OutBack;
    offer.turn("Body/ArmR", glm::vec3(-150, 0, 0)).turn("Body/LegL", glm::vec3(0)).turn("Body/LegR", glm::vec3(0));
    offer.then([ref] {
        if (auto* a = ref.get()) {
            sr::AnimClip down;
            down.name = "MakeOfferEnd";
            down.duration = 0.6;
            down.turn("Body/ArmR", glm::vec3(0));
            a->play(std::move(down));
        }
    });
    anim->setTriggerClip("MakeOffer", std::move(offer));
}

sr::SceneObject* buildClient(const Look& look) {
    // Sent copies are renamed Client<k>; the child keeps the look's name, so a dump or a test
    // still tells which template a client came from.
    sr::SceneObject* root = sr::SceneObject::create("Client_" + look.body.name);
    root->setTag("Client");
    node("Client_" + look.body.name, root);
    ClientBody::build(root, look.body);
    addAnimations(root);
    auto* agent = root->add<sr::NavAgent>();
    agent->speed = look.speed;
    agent->stoppingDistance = 0.3f;
    agent->radius = 0.3f;
    agent->height = 1.8f * look.body.height;
    root->add<ClientController>();
    root->add<ClientFootsteps>();
    // A trigger, so clients never block the player; the zones ignore every body but the player's,
    // and no rule reads a client's body, so it touches nothing (clients pass each other freely).
    kit::onLayer(kit::trigger(root, glm::vec3(0.55f, 1.8f * look.body.height, 0.4f), glm::vec3(0, 0.9f * look.body.height, 0)),
                 kit::layer::Client, 0);
    return root;
}

}  // namespace

std::vector<sr::Template> makeClientTemplates() {
    using H = ClientBody::Hair;
    static const Look looks[] = {
        {{"Anna", {0.8f, 0.25f, 0.35f}, {0.2f, 0.22f, 0.35f}, {0.93f, 0.76f, 0.62f}, {0.35f, 0.2f, 0.1f}, 0.97f, H::Long}, 1.7f},
        {{"Ben", {0.2f, 0.5f, 0.75f}, {0.25f, 0.25f, 0.27f}, {0.62f, 0.43f, 0.3f}, {0.1f, 0.08f, 0.07f}, 1.04f, H::Cropped}, 1.9f},
        {{"Chen", {0.95f, 0.75f, 0.25f}, {0.35f, 0.3f, 0.22f}, {0.9f, 0.75f, 0.58f}, {0.05f, 0.05f, 0.06f}, 1.0f, H::Short}, 1.8f},
        {{"Dora", {0.3f, 0.6f, 0.4f}, {0.5f, 0.45f, 0.6f}, {0.78f, 0.58f, 0.45f}, {0.75f, 0.7f, 0.65f}, 0.94f, H::Bun}, 1.5f},
    };
    // On the pavement by the road, facing into the lot.
    static const glm::vec3 spots[] = {{-17, 0, -12}, {17, 0, -12}, {-9, 0, -13}, {9, 0, -13}};
    static const float yaws[] = {40, -40, 10, -10};
    std::vector<sr::Template> list;
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const Look look = looks[i];
        list.emplace_back([look] { return buildClient(look); }, spots[i], kit::euler(glm::vec3(0, yaws[i], 0)));
    }
    return list;
}

}  // namespace game
