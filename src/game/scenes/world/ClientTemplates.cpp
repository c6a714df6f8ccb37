#include "game/scenes/world/ClientTemplates.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/ClientFootsteps.h"
#include "game/Showroom/ClientPose.h"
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

// The controller animates two amounts that ClientPose turns into joint angles: "Walk" (the
// stride, which then follows the ground covered) and "Offer" (the right hand raised). Each clip
// sets both, so a clip cut short by the next never leaves the other amount stuck half-way.
void addAnimations(sr::SceneObject* root) {
    auto* anim = root->add<sr::AnimationController>();
    sr::Ref<sr::AnimationController> ref(anim);

    sr::AnimClip startWalking;
    startWalking.name = "WalkStart";
    startWalking.duration = 0.3;
    startWalking.ease = sr::Ease::OutQuad;
    startWalking.fade("Walk", 1).fade("Offer", 0);
    sr::AnimClip stand;
    stand.name = "Stand";
    stand.duration = 0.35;
    stand.fade("Walk", 0).fade("Offer", 0);
    anim->setFlagClips("Walk", std::move(startWalking), std::move(stand));

    // The offer: the right hand goes up toward the vehicle, holds there, and comes down again.
    sr::AnimClip offer;
    offer.name = "MakeOffer";
    offer.duration = 0.55;
    offer.ease = sr::Ease::OutBack;
    offer.fade("Offer", 1).fade("Walk", 0);
    offer.then([ref] {
        sr::AnimationController* a = ref.get();
        if (!a) return;
        sr::AnimClip hold;
        hold.name = "MakeOfferHold";
        hold.duration = 1.4;
        hold.fade("Offer", 1).fade("Walk", 0);
        hold.then([ref] {
            sr::AnimationController* a = ref.get();
            if (!a) return;
            sr::AnimClip down;
            down.name = "MakeOfferEnd";
            down.duration = 0.8;
            down.ease = sr::Ease::InOutSine;
            down.fade("Offer", 0).fade("Walk", 0);
            a->play(std::move(down));
        });
        a->play(std::move(hold));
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
    root->add<ClientPose>();
    // A trigger, so clients never block the player; the zones ignore every body but the player's,
    // and no rule reads a client's body, so it touches nothing (clients pass each other freely).
    kit::onLayer(kit::trigger(root, glm::vec3(0.55f, 1.8f * look.body.height, 0.4f), glm::vec3(0, 0.9f * look.body.height, 0)),
                 kit::layer::Client, 0);
    return root;
}

}  // namespace

std::vector<sr::Template> makeClientTemplates() {
    using H = ClientBody::Hair;
    // Each look its own clothes: shirt, trousers, skin, hair, height, hair style, shoes, collar
    // and cuffs, belt.
    static const Look looks[] = {
        {{"Anna", {0.85f, 0.3f, 0.36f}, {0.2f, 0.22f, 0.36f}, {0.93f, 0.76f, 0.62f}, {0.35f, 0.2f, 0.1f}, 0.97f, H::Long,
          {0.38f, 0.2f, 0.13f}, {0.97f, 0.93f, 0.86f}, {0.32f, 0.19f, 0.11f}},
         1.7f},
        {{"Ben", {0.2f, 0.5f, 0.75f}, {0.25f, 0.25f, 0.27f}, {0.62f, 0.43f, 0.3f}, {0.1f, 0.08f, 0.07f}, 1.04f, H::Cropped,
          {0.09f, 0.09f, 0.1f}, {0.95f, 0.96f, 0.97f}, {0.08f, 0.08f, 0.09f}},
         1.9f},
        {{"Chen", {0.95f, 0.75f, 0.25f}, {0.36f, 0.31f, 0.23f}, {0.9f, 0.75f, 0.58f}, {0.05f, 0.05f, 0.06f}, 1.0f, H::Short,
          {0.9f, 0.9f, 0.88f}, {0.28f, 0.3f, 0.36f}, {0.2f, 0.17f, 0.14f}},
         1.8f},
        {{"Dora", {0.3f, 0.6f, 0.42f}, {0.5f, 0.45f, 0.62f}, {0.78f, 0.58f, 0.45f}, {0.75f, 0.7f, 0.66f}, 0.94f, H::Bun,
          {0.55f, 0.22f, 0.28f}, {0.98f, 0.9f, 0.74f}, {0.4f, 0.3f, 0.24f}},
         1.5f},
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
