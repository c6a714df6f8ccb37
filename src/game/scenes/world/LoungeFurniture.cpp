#include "game/scenes/world/LoungeFurniture.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/kit/SceneKit.h"

namespace game {

using sr::PortableMath;
namespace {

using namespace kit;

const glm::vec3 kTable(-1.2f, 0, 3.0f);          // the lounge table's foot (1.2 x 0.4 x 0.6)
const glm::vec3 kLamp(-2.72f, 0, 4.7f);          // the floor lamp, in the corner by the sofa
const glm::vec3 kPlant(2.6f, 0, 4.6f);           // the plant, in the corner by the plinth
constexpr float kChairX[] = {-2.35f, -0.05f};    // the armchairs either end of the table
constexpr float kBackWall = 5.0f;
constexpr float kShadeY = 1.45f;

// An armchair at `at` turned by `yawDeg` (0 faces +x): seat, back and two arms, on short feet.
void armchair(sr::MeshBuilder& b, glm::vec3 at, float yawDeg) {
    const glm::quat turn = PortableMath::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0));
    auto part = [&](glm::vec3 local, glm::vec3 size) { b.box(at + turn * local, size, turn); };
    b.color({0.08f, 0.07f, 0.07f});
    for (float dx : {-0.3f, 0.3f})
        for (float dz : {-0.32f, 0.32f}) part({dx, 0.04f, dz}, {0.05f, 0.08f, 0.05f});
    b.color({0.55f, 0.36f, 0.22f});  // cognac leather
    part({0.02f, 0.2f, 0}, {0.74f, 0.24f, 0.66f});
    part({-0.31f, 0.56f, 0}, {0.14f, 0.5f, 0.86f});
    for (float dz : {-0.37f, 0.37f}) part({0.02f, 0.43f, dz}, {0.74f, 0.22f, 0.12f});
    b.color({0.62f, 0.42f, 0.27f});
    part({0.04f, 0.345f, 0}, {0.6f, 0.05f, 0.6f});  // the cushion
}

sr::Mesh furniture() {
    sr::MeshBuilder b;
    // The rug and its border, from the sofa's front to past the table.
    const glm::vec3 rug = kTable + glm::vec3(0, 0, 0.45f);
    b.color({0.42f, 0.1f, 0.12f}).box(rug + glm::vec3(0, 0.004f, 0), glm::vec3(3.3f, 0.008f, 2.0f));
    b.color({0.78f, 0.62f, 0.32f}).box(rug + glm::vec3(0, 0.0045f, 0), glm::vec3(3.0f, 0.009f, 1.7f));
    b.color({0.5f, 0.13f, 0.15f}).box(rug + glm::vec3(0, 0.005f, 0), glm::vec3(2.9f, 0.01f, 1.6f));
    // A dark glass top on the table.
    b.color({0.1f, 0.1f, 0.12f}).box(kTable + glm::vec3(0, 0.415f, 0), glm::vec3(1.3f, 0.03f, 0.7f));
    armchair(b, glm::vec3(kChairX[0], 0, kTable.z), 0);
    armchair(b, glm::vec3(kChairX[1], 0, kTable.z), 180);
    // The floor lamp: a weighted foot and a brass pole (the shade is lit, a mesh of its own).
    b.color({0.12f, 0.12f, 0.13f}).lathe({{0.0f, 0.04f}, {0.2f, 0.03f}, {0.22f, 0.0f}}, kLamp, glm::vec3(0, 1, 0), 10);
    b.color({0.8f, 0.64f, 0.3f}).tube({kLamp + glm::vec3(0, 0.03f, 0), kLamp + glm::vec3(0, kShadeY + 0.1f, 0)}, 0.02f, 6);
    // The plant: a pot and three layers of leaves.
    b.color({0.9f, 0.88f, 0.84f}).lathe({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.26f, 0.5f}, {0.22f, 0.5f}, {0.0f, 0.45f}}, kPlant,
                                          glm::vec3(0, 1, 0), 10);
    const glm::vec3 greens[] = {{0.14f, 0.36f, 0.16f}, {0.2f, 0.45f, 0.2f}, {0.28f, 0.55f, 0.24f}};
    for (int i = 0; i < 3; ++i) {
        const float r = 0.42f - 0.1f * static_cast<float>(i), y = 0.5f + 0.32f * static_cast<float>(i);
        b.color(greens[i]).lathe({{0.0f, 0.0f}, {r * 0.8f, 0.06f}, {r, 0.22f}, {r * 0.6f, 0.4f}, {0.0f, 0.46f}},
                                 kPlant + glm::vec3(0, y, 0), glm::vec3(0, 1, 0), 8);
    }
    // A framed picture over the sofa: a gilt frame, and a canvas of a sunset over hills.
    const glm::vec3 art(-1.2f, 2.3f, kBackWall);
    b.color({0.78f, 0.62f, 0.25f}).box(art + glm::vec3(0, 0, -0.02f), glm::vec3(1.6f, 1.0f, 0.04f));
    b.color({0.95f, 0.62f, 0.35f}).box(art + glm::vec3(0, 0.12f, -0.045f), glm::vec3(1.44f, 0.6f, 0.01f));
    b.color({0.98f, 0.85f, 0.45f}).box(art + glm::vec3(0.3f, 0.1f, -0.052f), glm::vec3(0.22f, 0.22f, 0.01f));
    b.color({0.25f, 0.35f, 0.3f}).box(art + glm::vec3(0, -0.3f, -0.045f), glm::vec3(1.44f, 0.24f, 0.01f));
    return *b.build();
}

}  // namespace

void LoungeFurniture::build(sr::SceneObject* lounge) {
    // Built once: the lounge is the same on every load.
    static const sr::MeshPtr body = std::make_shared<sr::Mesh>(furniture());
    static const sr::MeshPtr shade = [] {
        sr::MeshBuilder b;
        b.lathe({{0.3f, 0.0f}, {0.19f, 0.34f}}, kLamp + glm::vec3(0, kShadeY - 0.1f, 0), glm::vec3(0, 1, 0), 12);
        // Its inside, seen from below, glows as well.
        b.lathe({{0.18f, 0.33f}, {0.29f, 0.0f}}, kLamp + glm::vec3(0, kShadeY - 0.1f, 0), glm::vec3(0, 1, 0), 12);
        return b.build();
    }();
    sr::SceneObject* o = node("LoungeFurniture", lounge);
    // Under the lounge's roof the sun casts nothing: no shadow pass for it.
    showMesh(o, body, paint("lounge.furniture", glm::vec3(1)), false);
    auto glow = paint("lounge.lampshade", glm::vec3(1.0f, 0.9f, 0.7f));
    glow->emission = glm::vec3(1.0f, 0.82f, 0.55f);
    glow->emissionStrength = 0.8f;
    showMesh(o, shade, glow, false);
    for (float x : kChairX) {
        sr::SceneObject* chair = node("Armchair", o, glm::vec3(x, 0, kTable.z));
        kit::solid(chair, glm::vec3(0.8f, 0.9f, 0.9f), glm::vec3(0, 0.45f, 0));
    }
    kit::solid(node("FloorLamp", o, kLamp), glm::vec3(0.5f, 1.7f, 0.5f), glm::vec3(0, 0.85f, 0));
    kit::solid(node("LoungePlant", o, kPlant), glm::vec3(0.6f, 1.3f, 0.6f), glm::vec3(0, 0.65f, 0));
}

}  // namespace game
