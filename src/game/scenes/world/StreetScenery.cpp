#include "game/scenes/world/StreetScenery.h"

#include <cmath>
#include <string>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/ShowroomBuilder.h"

namespace game {

using sr::PortableMath;
namespace {

using namespace kit;

constexpr float kPavementZ = kLotFront + 0.7f;  // between the front kerb and the clients' spots

struct TreeSpot {
    float x, z, scale;
};
// Front row either side of the walkway, and two on each side of the lot against the side kerbs
// (the walks along the sides keep to x = +-18.5).
constexpr TreeSpot kTrees[] = {{-14.5f, kPavementZ, 1.0f}, {-7.0f, kPavementZ, 0.9f},   {-3.5f, kPavementZ, 0.85f},
                               {3.5f, kPavementZ, 0.85f},  {7.0f, kPavementZ, 0.95f},   {14.5f, kPavementZ, 1.05f},
                               {-19.6f, -8.0f, 1.1f},      {-19.6f, -2.5f, 0.95f},      {19.6f, -8.0f, 1.0f},
                               {19.6f, -2.5f, 1.1f}};
// Lamps between the trees; their arms reach out over the street.
constexpr float kLampXs[] = {-19.4f, -10.5f, 10.5f, 19.4f};
constexpr float kLampTop = 5.2f;
constexpr float kArmReach = 0.95f;

// A rounded layer of leaves: a lathed profile from its underside to its crown.
void canopyLayer(sr::MeshBuilder& b, glm::vec3 base, float radius, float height, int segments) {
    b.lathe({{0.0f, 0.0f}, {radius * 0.8f, height * 0.1f}, {radius, height * 0.42f}, {radius * 0.62f, height * 0.85f}, {0.0f, height}},
            base, glm::vec3(0, 1, 0), segments);
}

void tree(sr::MeshBuilder& b, const TreeSpot& t, int index) {
    const glm::vec3 at(t.x, 0, t.z);
    const float s = t.scale;
    // A grate of dark iron round the foot, then the trunk leaning a little.
    const glm::vec3 grate[4] = {at + glm::vec3(-0.45f, 0.006f, 0.45f), at + glm::vec3(0.45f, 0.006f, 0.45f),
                                at + glm::vec3(0.45f, 0.006f, -0.45f), at + glm::vec3(-0.45f, 0.006f, -0.45f)};
    const float open[4] = {1, 1, 1, 1};
    b.color({0.16f, 0.16f, 0.17f}).quad(grate, open);
    const float lean = (index % 2 ? 0.06f : -0.05f) * s;
    b.color({0.36f, 0.26f, 0.18f}).tube({at, at + glm::vec3(lean * 0.4f, 1.3f * s, 0), at + glm::vec3(lean, 2.5f * s, lean * 0.5f)},
                                         0.12f * s, 6);
    // Three layers, darker underneath, turned a little from tree to tree.
    const glm::vec3 crown = at + glm::vec3(lean, 0, lean * 0.5f);
    const float turn = static_cast<float>(index) * 1.3f;
    const glm::vec3 shift(PortableMath::cos(turn) * 0.25f * s, 0, PortableMath::sin(turn) * 0.25f * s);
    b.color({0.2f, 0.4f, 0.17f});
    canopyLayer(b, crown + glm::vec3(0, 1.9f * s, 0), 1.45f * s, 1.7f * s, 8);
    b.color({0.27f, 0.5f, 0.2f});
    canopyLayer(b, crown + shift + glm::vec3(0, 2.8f * s, 0), 1.1f * s, 1.5f * s, 7);
    b.color({0.36f, 0.6f, 0.24f});
    canopyLayer(b, crown - shift * 0.6f + glm::vec3(0, 3.6f * s, 0), 0.7f * s, 1.1f * s, 6);
}

// A post: a footing, the pole, and an arm bending out toward the street (-z) to the head.
void post(sr::MeshBuilder& b, float x) {
    const glm::vec3 at(x, 0, kPavementZ);
    b.color({0.12f, 0.13f, 0.15f});
    b.box(at + glm::vec3(0, 0.25f, 0), glm::vec3(0.26f, 0.5f, 0.26f));
    b.tube({at + glm::vec3(0, 0.5f, 0), at + glm::vec3(0, kLampTop, 0)}, 0.065f, 6);
    b.tube({at + glm::vec3(0, kLampTop - 0.35f, 0), at + glm::vec3(0, kLampTop + 0.05f, -0.25f), at + glm::vec3(0, kLampTop + 0.12f, -kArmReach)},
           0.04f, 5);
    // The head's hood over the lamp.
    b.box(at + glm::vec3(0, kLampTop + 0.1f, -kArmReach - 0.2f), glm::vec3(0.34f, 0.1f, 0.7f));
}

void lampHead(sr::MeshBuilder& b, float x) {
    b.box(glm::vec3(x, kLampTop + 0.03f, kPavementZ - kArmReach - 0.2f), glm::vec3(0.26f, 0.05f, 0.6f));
}

}  // namespace

void StreetScenery::build(sr::SceneObject* env) {
    // Built once: the street is the same on every load.
    static const sr::MeshPtr trees = [] {
        sr::MeshBuilder b;
        int i = 0;
        for (const TreeSpot& t : kTrees) tree(b, t, i++);
        return b.build();
    }();
    static const sr::MeshPtr posts = [] {
        sr::MeshBuilder b;
        for (float x : kLampXs) post(b, x);
        return b.build();
    }();
    static const sr::MeshPtr heads = [] {
        sr::MeshBuilder b;
        for (float x : kLampXs) lampHead(b, x);
        return b.build();
    }();
    sr::SceneObject* street = node("StreetScenery", env);
    showMesh(street, trees, paint("street.tree", glm::vec3(1)));
    showMesh(street, posts, paint("street.post", glm::vec3(1), sr::SurfaceKind::Paint));
    auto lamp = paint("street.lamp", glm::vec3(1.0f, 0.95f, 0.8f));
    lamp->emission = glm::vec3(1.0f, 0.9f, 0.65f);
    lamp->emissionStrength = 1.4f;
    showMesh(street, heads, lamp, false);

    // Trunks and posts stop the player; they carve the clients' floor, so clients walk round.
    int i = 0;
    for (const TreeSpot& t : kTrees) {
        sr::SceneObject* o = node("StreetTree" + std::to_string(i++), street, glm::vec3(t.x, 0, t.z));
        kit::solid(o, glm::vec3(0.4f, 2.4f, 0.4f), glm::vec3(0, 1.2f, 0));
    }
    i = 0;
    for (float x : kLampXs) {
        sr::SceneObject* o = node("StreetLamp" + std::to_string(i++), street, glm::vec3(x, 0, kPavementZ));
        kit::solid(o, glm::vec3(0.3f, 2.4f, 0.3f), glm::vec3(0, 1.2f, 0));
    }
}

}  // namespace game
