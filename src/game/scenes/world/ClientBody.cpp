#include "game/scenes/world/ClientBody.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/kit/SceneKit.h"

namespace game {
namespace {

using namespace kit;
using sr::Primitive;

constexpr float kPi = std::numbers::pi_v<float>;

// The torso from the hips to the neck: oval sections, wider at the chest and the shoulders.
sr::MeshPtr torsoMesh() {
    static const sr::MeshPtr mesh = [] {
        struct Section {
            float y, halfWidth, halfDepth;
        };
        const Section s[] = {{0.0f, 0.17f, 0.11f}, {0.14f, 0.15f, 0.1f}, {0.26f, 0.165f, 0.115f}, {0.4f, 0.19f, 0.12f},
                             {0.5f, 0.2f, 0.11f},  {0.55f, 0.12f, 0.08f}, {0.58f, 0.06f, 0.06f}};
        std::vector<sr::MeshBuilder::Ring> rings;
        for (const auto& sec : s) {
            sr::MeshBuilder::Ring r;
            // From +Z toward +X: turning by the right hand about +Y, the loft's direction.
            for (int i = 0; i < 14; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 14.0f;
                r.push_back({sec.halfWidth * std::sin(a), sec.y, sec.halfDepth * std::cos(a)});
            }
            rings.push_back(std::move(r));
        }
        return sr::MeshBuilder().loft(rings).build();
    }();
    return mesh;
}

void custom(sr::SceneObject* o, const sr::MeshPtr& mesh, const sr::MaterialPtr& m, glm::vec3 at) {
    auto* r = o->add<sr::MeshRenderer>(Primitive::Custom, glm::vec3(1), m);
    r->mesh = mesh;
    r->center = at;
}

}  // namespace

sr::SceneObject* ClientBody::build(sr::SceneObject* root, const Look& look) {
    sr::SceneObject* body = node("Body", root);
    body->transform().setLocalScale(glm::vec3(look.height));
    const auto shirt = paint("client.shirt." + look.name, look.shirt);
    const auto trousers = paint("client.trousers." + look.name, look.trousers);
    const auto skin = paint("client.skin." + look.name, look.skin);
    const auto hair = paint("client.hair." + look.name, look.hair);
    const auto shoes = paint("client.shoes", glm::vec3(0.12f, 0.1f, 0.09f));
    const auto eyes = paint("client.eyes", glm::vec3(0.08f, 0.07f, 0.07f));

    for (int side : {-1, 1}) {
        const float sx = static_cast<float>(side);
        const std::string suffix = side < 0 ? "L" : "R";
        // Hip at 0.92 m, knee at 0.49 m; the shin hangs from the knee.
        sr::SceneObject* leg = node("Leg" + suffix, body, glm::vec3(0.095f * sx, 0.92f, 0));
        addShape(leg, Primitive::Capsule, glm::vec3(0, -0.21f, 0), glm::vec3(0.16f, 0.5f, 0.16f), trousers);
        sr::SceneObject* knee = node("Knee" + suffix, leg, glm::vec3(0, -0.43f, 0));
        addShape(knee, Primitive::Capsule, glm::vec3(0, -0.21f, 0), glm::vec3(0.125f, 0.48f, 0.125f), trousers);
        addShape(knee, Primitive::Box, glm::vec3(0, -0.455f, 0.05f), glm::vec3(0.11f, 0.07f, 0.27f), shoes);
        // Shoulder at 1.42 m; the forearm hangs from the elbow, a little bent forward.
        sr::SceneObject* arm = node("Arm" + suffix, body, glm::vec3(0.215f * sx, 1.42f, 0));
        addShape(arm, Primitive::Capsule, glm::vec3(0, -0.14f, 0), glm::vec3(0.1f, 0.34f, 0.1f), shirt);
        sr::SceneObject* elbow = node("Elbow" + suffix, arm, glm::vec3(0, -0.29f, 0), glm::vec3(-12, 0, 0));
        addShape(elbow, Primitive::Capsule, glm::vec3(0, -0.13f, 0), glm::vec3(0.085f, 0.3f, 0.085f), skin);
        addShape(elbow, Primitive::Sphere, glm::vec3(0, -0.29f, 0.01f), glm::vec3(0.07f, 0.1f, 0.05f), skin);  // hand
    }
    sr::SceneObject* torso = node("Torso", body, glm::vec3(0, 0.9f, 0));
    custom(torso, torsoMesh(), shirt, glm::vec3(0));
    addShape(torso, Primitive::Capsule, glm::vec3(0, 0.03f, 0), glm::vec3(0.35f, 0.12f, 0.22f), trousers);  // belt line

    sr::SceneObject* head = node("Head", body, glm::vec3(0, 1.62f, 0));
    addShape(head, Primitive::Capsule, glm::vec3(0, -0.12f, 0), glm::vec3(0.09f, 0.12f, 0.09f), skin);  // neck
    addShape(head, Primitive::Sphere, glm::vec3(0), glm::vec3(0.2f, 0.245f, 0.22f), skin);
    for (float x : {-0.04f, 0.04f}) addShape(head, Primitive::Sphere, glm::vec3(x, 0.02f, 0.1f), glm::vec3(0.03f, 0.035f, 0.02f), eyes);
    addShape(head, Primitive::Sphere, glm::vec3(0, -0.02f, 0.11f), glm::vec3(0.03f, 0.05f, 0.04f), skin);  // nose
    addShape(head, Primitive::Box, glm::vec3(0, -0.07f, 0.1f), glm::vec3(0.06f, 0.012f, 0.01f), paint("client.mouth", glm::vec3(0.55f, 0.25f, 0.25f)));
    // Hair over the crown and the back of the head, styled.
    switch (look.hairStyle) {
        case Hair::Long:
            addShape(head, Primitive::Sphere, glm::vec3(0, 0.04f, -0.015f), glm::vec3(0.225f, 0.235f, 0.235f), hair);
            addShape(head, Primitive::Box, glm::vec3(0, -0.1f, -0.07f), glm::vec3(0.22f, 0.3f, 0.09f), hair);
            break;
        case Hair::Bun:
            addShape(head, Primitive::Sphere, glm::vec3(0, 0.05f, -0.02f), glm::vec3(0.215f, 0.2f, 0.225f), hair);
            addShape(head, Primitive::Sphere, glm::vec3(0, 0.12f, -0.11f), glm::vec3(0.11f), hair);
            break;
        case Hair::Cropped:
            addShape(head, Primitive::Sphere, glm::vec3(0, 0.06f, -0.01f), glm::vec3(0.205f, 0.16f, 0.22f), hair);
            break;
        case Hair::Short:
            addShape(head, Primitive::Sphere, glm::vec3(0, 0.055f, -0.02f), glm::vec3(0.215f, 0.19f, 0.23f), hair);
            addShape(head, Primitive::Box, glm::vec3(0, 0.1f, 0.07f), glm::vec3(0.17f, 0.05f, 0.06f), hair);  // fringe
            break;
    }
    return body;
}

}  // namespace game
