#include "game/scenes/world/ClientBody.h"

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/Showroom/ClientPose.h"
#include "game/scenes/kit/SceneKit.h"

namespace game {

using sr::PortableMath;
namespace {

using namespace kit;
using sr::MeshBuilder;
using sr::Primitive;
using M = ClientPose::Measures;

constexpr float kPi = std::numbers::pi_v<float>;

// One oval section of a shape built along its own +Y: at height y, half as wide as hw (x) and
// half as deep as hd (z), its middle moved by dz.
struct Section {
    float y, hw, hd, dz = 0;
};

// A closed shape through oval sections (lowest first), placed by `at` (a turn and a move; a
// positive scale may stretch it).
void column(MeshBuilder& b, const std::vector<Section>& sections, int segments, const glm::mat4& at = glm::mat4(1)) {
    std::vector<MeshBuilder::Ring> rings;
    for (const auto& s : sections) {
        MeshBuilder::Ring r;
        // From +Z toward +X: turning by the right hand about +Y, the loft's direction.
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            r.push_back(glm::vec3(
                at * glm::vec4(s.hw * PortableMath::sin(a), s.y, s.dz + s.hd * PortableMath::cos(a), 1)));
        }
        rings.push_back(std::move(r));
    }
    b.loft(rings);
}

// An ellipsoid of `radii` round `centre`, turned by Euler degrees.
void blob(MeshBuilder& b, glm::vec3 centre, glm::vec3 radii, int segments, int rings, glm::vec3 eulerDeg = glm::vec3(0)) {
    std::vector<Section> s;
    for (int k = 0; k < rings; ++k) {
        const float t = kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(rings);
        s.push_back({-radii.y * PortableMath::cos(t), radii.x * PortableMath::sin(t),
                     radii.z * PortableMath::sin(t)});
    }
    const glm::mat4 at = glm::translate(glm::mat4(1), centre) * glm::mat4_cast(euler(eulerDeg));
    column(b, s, segments, at);
}

// Detail by level: 0 close, 1 middle distance, 2 far.
int around(int level, int close) { return level == 0 ? close : level == 1 ? close * 2 / 3 : std::max(5, close / 2); }

// The hips and the top of the legs, under the belt.
void pelvis(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.trousers);
    column(b, {{-0.14f, 0.13f, 0.095f}, {-0.06f, 0.17f, 0.11f}, {0.03f, 0.165f, 0.105f}, {0.06f, 0.16f, 0.1f}}, around(q, 12));
    b.color(l.belt);
    // Clearly outside the chest's foot, which it covers: no flicker where they meet.
    column(b, {{0.05f, 0.17f, 0.109f}, {0.105f, 0.166f, 0.106f}}, around(q, 12));
}

// From the waist to the collar: wider at the chest and the shoulders, rounded over them.
void chest(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.shirt);
    column(b,
           {{-0.02f, 0.148f, 0.092f}, {0.03f, 0.152f, 0.096f}, {0.1f, 0.158f, 0.102f}, {0.24f, 0.175f, 0.115f, 0.005f}, {0.34f, 0.195f, 0.115f},
            {0.41f, 0.19f, 0.1f}, {0.45f, 0.14f, 0.085f}, {0.475f, 0.07f, 0.06f}},
           around(q, 14));
    b.color(l.accent);
    column(b, {{0.45f, 0.062f, 0.058f, 0.004f}, {0.5f, 0.054f, 0.05f, 0.004f}}, around(q, 10));  // collar
    b.color(l.skin);
    column(b, {{0.48f, 0.045f, 0.045f}, {0.58f, 0.042f, 0.042f}}, around(q, 8));  // neck
}

// The head with its face and hair (head joint at the middle of the ears).
void head(MeshBuilder& b, const ClientBody::Look& l, int q) {
    const int seg = around(q, 14);
    b.color(l.skin);
    column(b,
           {{-0.115f, 0.03f, 0.035f, 0.025f}, {-0.095f, 0.06f, 0.07f, 0.012f}, {-0.05f, 0.087f, 0.097f, 0.004f},
            {0.01f, 0.098f, 0.108f}, {0.07f, 0.096f, 0.106f}, {0.115f, 0.076f, 0.086f}, {0.14f, 0.04f, 0.048f},
            {0.15f, 0.012f, 0.014f}},
           seg);
    const glm::vec3 darkSkin = l.skin * 0.88f;
    // The face, in small shapes: far away only the eyes and the mouth are left.
    b.color(glm::vec3(0.1f, 0.08f, 0.08f));
    for (float x : {-0.037f, 0.037f}) blob(b, {x, 0.013f, 0.095f}, {0.013f, 0.017f, 0.009f}, q == 0 ? 8 : 5, q == 0 ? 4 : 3);
    b.color(glm::vec3(0.62f, 0.28f, 0.3f) * (0.55f + 0.45f * l.skin));
    blob(b, {0, -0.056f, 0.088f}, {0.027f, 0.007f, 0.01f}, q == 0 ? 8 : 5, 3);
    if (q < 2) {
        b.color(l.hair * 0.85f);
        for (float side : {-1.0f, 1.0f})
            b.box({side * 0.038f, 0.046f, 0.098f}, {0.034f, 0.008f, 0.012f}, euler({0, 0, side * -8.0f}));
        b.color(darkSkin);
        blob(b, {0, -0.012f, 0.104f}, {0.015f, 0.027f, 0.02f}, q == 0 ? 8 : 5, 3, {-12, 0, 0});  // nose
        if (l.hairStyle != ClientBody::Hair::Long)  // long hair covers them
            for (float side : {-1.0f, 1.0f}) blob(b, {side * 0.097f, 0.0f, -0.006f}, {0.014f, 0.03f, 0.022f}, 6, 3);  // ears
    }

    // Hair: a cap over the crown whose edge runs from the forehead over the ears to the nape,
    // then the style's own part.
    b.color(l.hair);
    struct Line {
        float front, side, back, lift;  // how far down the edge reaches (degrees from the crown); thickness
    };
    Line line{54, 85, 118, 0.012f};
    switch (l.hairStyle) {
        case ClientBody::Hair::Cropped: line = {50, 82, 112, 0.006f}; break;
        case ClientBody::Hair::Long: line = {58, 112, 122, 0.014f}; break;
        case ClientBody::Hair::Bun: line = {52, 88, 118, 0.01f}; break;
        case ClientBody::Hair::Short: break;
    }
    const glm::vec3 centre(0, 0.015f, 0), radii(0.098f + line.lift, 0.135f + line.lift, 0.108f + line.lift);
    const int rings = q == 0 ? 6 : q == 1 ? 4 : 3;
    std::vector<MeshBuilder::Ring> cap;
    for (int k = 1; k <= rings; ++k) {
        MeshBuilder::Ring r;
        const float f = static_cast<float>(k) / static_cast<float>(rings);
        // From +Z toward -X: the right-hand turn about -Y, the way this loft runs (downward).
        for (int i = 0; i < seg; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
            const float c = PortableMath::cos(a);
            const float edge = c > 0 ? line.side + (line.front - line.side) * c : line.side + (line.back - line.side) * -c;
            const float t = f * edge * kPi / 180.0f;
            r.push_back(centre + radii * glm::vec3(-PortableMath::sin(t) * PortableMath::sin(a),
                                                   PortableMath::cos(t), PortableMath::sin(t) * c));
        }
        cap.push_back(std::move(r));
    }
    b.loft(cap, true, false);
    switch (l.hairStyle) {
        case ClientBody::Hair::Long:
            // Down the back to the shoulders, wider below.
            column(b, {{-0.2f, 0.1f, 0.035f, -0.075f}, {-0.08f, 0.108f, 0.05f, -0.07f}, {0.04f, 0.1f, 0.06f, -0.05f}}, around(q, 10));
            break;
        case ClientBody::Hair::Bun: blob(b, {0, 0.11f, -0.105f}, glm::vec3(0.052f), around(q, 10), q == 0 ? 5 : 3); break;
        case ClientBody::Hair::Short:
            b.box({0.02f, 0.118f, 0.075f}, {0.14f, 0.035f, 0.06f}, euler({-20, 0, 6}));  // the fringe swept aside
            break;
        case ClientBody::Hair::Cropped: break;
    }
}

// Shoulder to elbow, in the sleeve.
void upperArm(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.shirt);
    column(b, {{-0.32f, 0.042f, 0.043f}, {-0.2f, 0.048f, 0.05f}, {-0.05f, 0.056f, 0.06f}, {0.02f, 0.053f, 0.056f}, {0.045f, 0.032f, 0.036f}},
           around(q, 10));
}

// Elbow to the fingertips: the cuff, the forearm, the hand (palm toward the body) and its thumb.
void forearm(MeshBuilder& b, const ClientBody::Look& l, int q, float side) {
    b.color(l.accent);
    column(b, {{-0.045f, 0.044f, 0.046f}, {-0.005f, 0.046f, 0.048f}}, around(q, 10));
    b.color(l.skin);
    column(b, {{-0.26f, 0.029f, 0.033f}, {-0.13f, 0.036f, 0.04f}, {-0.02f, 0.04f, 0.042f}}, around(q, 8));
    blob(b, {side * 0.004f, -0.32f, 0.004f}, {0.02f, 0.072f, 0.042f}, around(q, 8), q == 0 ? 5 : 3);
    if (q < 2) blob(b, {-side * 0.012f, -0.285f, 0.034f}, {0.012f, 0.034f, 0.012f}, 5, 3, {-25, 0, 0});  // thumb
}

// Hip to knee.
void thigh(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.trousers);
    column(b, {{-0.45f, 0.056f, 0.058f}, {-0.32f, 0.064f, 0.068f}, {-0.12f, 0.08f, 0.085f, 0.005f}, {0.02f, 0.085f, 0.09f}, {0.06f, 0.06f, 0.06f}},
           around(q, 10));
}

// Knee to ankle, the trousers down to the shoe.
void shin(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.trousers);
    column(b, {{-0.43f, 0.047f, 0.05f}, {-0.3f, 0.05f, 0.054f}, {-0.14f, 0.056f, 0.062f, -0.006f}, {0.02f, 0.058f, 0.06f}},
           around(q, 10));
}

// The shoe, from the heel to the toes, its sole level with the floor when the foot is.
void shoe(MeshBuilder& b, const ClientBody::Look& l, int q) {
    b.color(l.shoes);
    // Built along +Y, then laid along +Z: the sections' depth is then height (-Y).
    const float sole = -M::kAnkle;
    auto s = [&](float along, float hw, float hh) { return Section{along, hw, hh, -(sole + hh)}; };
    const glm::mat4 lay = glm::mat4_cast(euler({90, 0, 0}));
    column(b, {s(-0.065f, 0.035f, 0.035f), s(-0.04f, 0.046f, 0.055f), s(0.04f, 0.05f, 0.05f), s(0.12f, 0.05f, 0.032f),
               s(0.17f, 0.042f, 0.024f), s(0.195f, 0.025f, 0.016f)},
           around(q, 10), lay);
}

struct Meshes {
    sr::MeshPtr pelvis, chest, head, upperArm[2], forearm[2], thigh, shin, shoe;
};

// Close, then simpler for the middle distance and simplest far away.
template <class F>
sr::MeshPtr levels(F&& part) {
    sr::MeshPtr m;
    for (int q = 2; q >= 0; --q) {
        MeshBuilder b;
        part(b, q);
        m = b.build(m);
    }
    return m;
}

// One set per look, shared by all its copies.
const Meshes& meshesFor(const ClientBody::Look& l) {
    static std::map<std::string, Meshes> made;
    auto it = made.find(l.name);
    if (it != made.end()) return it->second;
    Meshes m;
    m.pelvis = levels([&](MeshBuilder& b, int q) { pelvis(b, l, q); });
    m.chest = levels([&](MeshBuilder& b, int q) { chest(b, l, q); });
    m.head = levels([&](MeshBuilder& b, int q) { head(b, l, q); });
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        m.upperArm[s] = levels([&](MeshBuilder& b, int q) { upperArm(b, l, q); });
        m.forearm[s] = levels([&](MeshBuilder& b, int q) { forearm(b, l, q, side); });
    }
    m.thigh = levels([&](MeshBuilder& b, int q) { thigh(b, l, q); });
    m.shin = levels([&](MeshBuilder& b, int q) { shin(b, l, q); });
    m.shoe = levels([&](MeshBuilder& b, int q) { shoe(b, l, q); });
    return made.emplace(l.name, std::move(m)).first->second;
}

}  // namespace

sr::SceneObject* ClientBody::build(sr::SceneObject* root, const Look& look) {
    const Meshes& m = meshesFor(look);
    // The colours are the corners'; every client shares one plain material.
    const auto plain = paint("client.figure", glm::vec3(1));
    sr::SceneObject* body = node("Body", root);
    body->transform().setLocalScale(glm::vec3(look.height));

    // A walking client's parts all move every frame, so each would be drawn into the shadow
    // again every frame: one upright capsule casts for the whole figure, its parts cast nothing.
    constexpr float kTall = M::kHipHeight + M::kWaist + M::kNeckRise + 0.2f;
    auto* shadow = body->add<sr::MeshRenderer>(Primitive::Capsule, glm::vec3(0.42f, kTall, 0.26f), plain);
    shadow->center = glm::vec3(0, kTall * 0.5f, 0);
    shadow->shadowOnly = true;

    sr::SceneObject* hips = node("Hips", body, glm::vec3(0, M::kHipHeight, 0));
    showMesh(hips, m.pelvis, plain, false);
    sr::SceneObject* chest = node("Chest", hips, glm::vec3(0, M::kWaist, 0));
    showMesh(chest, m.chest, plain, false);
    sr::SceneObject* head = node("Head", chest, glm::vec3(0, M::kNeckRise, 0));
    showMesh(head, m.head, plain, false);
    for (int s = 0; s < 2; ++s) {
        const float sx = s == 0 ? -1.0f : 1.0f;
        const std::string k = s == 0 ? "L" : "R";
        sr::SceneObject* leg = node("Leg" + k, hips, glm::vec3(sx * M::kHipHalfWidth, 0, 0));
        showMesh(leg, m.thigh, plain, false);
        sr::SceneObject* knee = node("Knee" + k, leg, glm::vec3(0, -M::kThigh, 0));
        showMesh(knee, m.shin, plain, false);
        sr::SceneObject* foot = node("Foot" + k, knee, glm::vec3(0, -M::kShin, 0));
        showMesh(foot, m.shoe, plain, false);
        sr::SceneObject* arm = node("Arm" + k, chest, glm::vec3(sx * M::kShoulderHalfWidth, M::kShoulderRise, 0));
        showMesh(arm, m.upperArm[s], plain, false);
        sr::SceneObject* elbow = node("Elbow" + k, arm, glm::vec3(0, -M::kUpperArm, 0));
        showMesh(elbow, m.forearm[s], plain, false);
    }
    return body;
}

}  // namespace game
