#include "game/scenes/world/ShowroomDecor.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/catalogue/VehicleCatalogue.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/ShowroomBuilder.h"
#include "game/scenes/world/StreetScenery.h"
#include "game/scenes/world/VehicleModels.h"

namespace game {
namespace {

using namespace kit;
using sr::Primitive;

constexpr float kStripLift = 0.008f;  // above the floor's tile joints
constexpr float kWallShade = 0.55f;   // ambient light left in a corner where floor meets wall

// A shade strip on the floor from the edge p..q (shaded `edge`) out along `out` by `width` (open).
void floorShade(sr::MeshBuilder& b, glm::vec3 p, glm::vec3 q, glm::vec3 out, float width, float edge) {
    p.y = q.y = kStripLift;
    const glm::vec3 far = out * width;
    glm::vec3 c[4] = {p, q, q + far, p + far};
    float o[4] = {edge, edge, 1.0f, 1.0f};
    if (glm::cross(c[1] - c[0], c[2] - c[0]).y < 0) {
        std::swap(c[1], c[3]);
        std::swap(o[1], o[3]);
    }
    b.quad(c, o);
}

// The shade around a box standing on the floor (a pillar, the desk).
void shadeAround(sr::MeshBuilder& b, glm::vec3 centre, glm::vec2 half, float width, float edge) {
    const glm::vec3 c(centre.x, 0, centre.z);
    const glm::vec3 corners[4] = {c + glm::vec3(-half.x, 0, -half.y), c + glm::vec3(half.x, 0, -half.y), c + glm::vec3(half.x, 0, half.y),
                                  c + glm::vec3(-half.x, 0, half.y)};
    const glm::vec3 outs[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) floorShade(b, corners[i], corners[(i + 1) % 4], outs[i], width, edge);
}

void buildShade(sr::SceneObject* room) {
    // Built once: the room's shape does not change between loads.
    static const sr::MeshPtr floorMesh = [] {
        sr::MeshBuilder b;
        const float w = kShowroomHalfWidth, d = kShowroomDepth;
        floorShade(b, {-w, 0, 0}, {-w, 0, d}, {1, 0, 0}, 0.9f, kWallShade);
        floorShade(b, {w, 0, 0}, {w, 0, d}, {-1, 0, 0}, 0.9f, kWallShade);
        // The back wall, either side of the lounge doorway (x 6.5..9.5).
        floorShade(b, {-w, 0, d}, {6.5f, 0, d}, {0, 0, -1}, 0.9f, kWallShade);
        floorShade(b, {9.5f, 0, d}, {w, 0, d}, {0, 0, -1}, 0.9f, kWallShade);
        // The glass front lets light in: a lighter shade.
        floorShade(b, {-w, 0, 0}, {w, 0, 0}, {0, 0, 1}, 0.5f, 0.8f);
        for (float x : {-4.0f, 4.0f}) shadeAround(b, {x, 0, 8.0f}, {0.35f, 0.35f}, 0.6f, 0.6f);  // pillars
        shadeAround(b, {-8.5f, 0, 13.6f}, {1.7f, 0.95f}, 0.6f, 0.65f);                             // the sales desk
        return b.build();
    }();
    static const sr::MeshPtr wallMesh = [] {
        // The foot of the walls, above the skirting, darker toward the floor.
        sr::MeshBuilder b;
        const float w = kShowroomHalfWidth - 0.005f, d = kShowroomDepth - 0.005f, y0 = 0.12f, y1 = 0.9f;
        const float o[4] = {kWallShade + 0.15f, kWallShade + 0.15f, 1.0f, 1.0f};
        const glm::vec3 left[4] = {{-w, y0, d}, {-w, y0, 0}, {-w, y1, 0}, {-w, y1, d}};
        const glm::vec3 right[4] = {{w, y0, 0}, {w, y0, d}, {w, y1, d}, {w, y1, 0}};
        const glm::vec3 backL[4] = {{-w, y0, d}, {-w, y1, d}, {6.5f, y1, d}, {6.5f, y0, d}};
        const glm::vec3 backR[4] = {{9.5f, y0, d}, {9.5f, y1, d}, {w, y1, d}, {w, y0, d}};
        const float ob[4] = {o[0], 1.0f, 1.0f, o[0]};
        b.quad(left, o).quad(right, o).quad(backL, ob).quad(backR, ob);
        return b.build();
    }();
    sr::SceneObject* shade = node("ShadeStrips", room);
    showMesh(shade, floorMesh, paint("room.floor", glm::vec3(0.86f, 0.86f, 0.88f)), false);
    showMesh(shade, wallMesh, paint("room.wall", glm::vec3(0.93f, 0.93f, 0.91f)), false);
}

void buildWalls(sr::SceneObject* room) {
    const float w = kShowroomHalfWidth, d = kShowroomDepth;
    sr::SceneObject* walls = node("WallFinish", room);
    // Skirting along the foot of the walls.
    const auto skirting = paint("room.skirting", glm::vec3(0.2f, 0.21f, 0.24f));
    for (float side : {-1.0f, 1.0f}) addShape(walls, Primitive::Box, {side * (w - 0.015f), 0.06f, d * 0.5f}, {0.03f, 0.12f, d}, skirting);
    addShape(walls, Primitive::Box, {(-w + 6.5f) * 0.5f, 0.06f, d - 0.015f}, {6.5f + w, 0.12f, 0.03f}, skirting);
    addShape(walls, Primitive::Box, {(9.5f + w) * 0.5f, 0.06f, d - 0.015f}, {w - 9.5f, 0.12f, 0.03f}, skirting);
    // Tall panels on the side walls with shadow gaps between them.
    const auto panel = paint("room.panel", glm::vec3(0.84f, 0.85f, 0.86f));
    const float panelW = 2.56f, gap = 0.1f;
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 6; ++i) {
            const float z = 0.6f + gap + (panelW + gap) * static_cast<float>(i) + panelW * 0.5f;
            addShape(walls, Primitive::Box, {side * (w - 0.012f), 2.55f, z}, {0.024f, 3.9f, panelW}, panel);
        }
    // The back wall's dark feature band, where the showroom's name stands.
    addShape(walls, Primitive::Box, {-2.75f, 3.55f, d - 0.012f}, {15.5f, 1.9f, 0.024f}, paint("room.feature", glm::vec3(0.13f, 0.14f, 0.17f)));
    // Downlights between the ceiling's light panels.
    const auto downlight = paint("room.downlight", glm::vec3(1.0f, 0.97f, 0.9f));
    downlight->emission = glm::vec3(1.0f, 0.95f, 0.85f);
    downlight->emissionStrength = 1.0f;
    const auto rim = paint("room.downlight.rim", glm::vec3(0.7f, 0.71f, 0.74f));
    for (int ix = -2; ix <= 2; ++ix)
        for (int iz = 0; iz < 4; ++iz) {
            const glm::vec3 at(3.5f * static_cast<float>(ix), kWallHeight - 0.005f, 2.5f + 3.8f * static_cast<float>(iz));
            addShape(walls, Primitive::Cylinder, at, {0.42f, 0.01f, 0.42f}, rim);
            addShape(walls, Primitive::Cylinder, at - glm::vec3(0, 0.006f, 0), {0.3f, 0.01f, 0.3f}, downlight);
        }
}

void buildParkedCars(sr::SceneObject* env) {
    // A few customers' cars in the bays beside the walkway, noses to the showroom. They stop
    // the player as a car on a ramp does, and stand 2 m off the front wall: a walk passes behind
    // them, into the strips beside the showroom. The levels' key hunts keep in front of the bays or
    // beside the showroom. They carve nothing from the clients' mesh: carved, its ways round them
    // left more clients giving up (10 against 4 in seed 1's hour).
    struct Parked {
        catalogue::Style style;
        glm::vec3 color;
        float x;
    };
    const Parked cars[] = {{catalogue::Style::Suv, {0.55f, 0.57f, 0.6f}, -14.1f},
                           {catalogue::Style::Hatch, {0.2f, 0.4f, 0.75f}, -8.9f},
                           {catalogue::Style::Van, {0.93f, 0.93f, 0.9f}, 6.3f},
                           {catalogue::Style::Sedan, {0.9f, 0.9f, 0.88f}, 11.5f}};
    sr::SceneObject* lot = node("ParkedCars", env);
    int i = 0;
    for (const auto& p : cars) {
        catalogue::Entry e{"Parked" + std::to_string(i), "", 0, VehicleType::Car, p.style, p.color};
        sr::SceneObject* car = node(e.objectName, lot, glm::vec3(p.x, 0, -4.2f), glm::vec3(0, 180.0f + (i % 2 ? 4.0f : -3.0f), 0));
        VehicleModels::buildCar(car, e);
        VehicleModels::addSolidBody(car, e);
        ++i;
    }
}

}  // namespace

void ShowroomDecor::build(sr::SceneObject* room, sr::SceneObject* env) {
    buildShade(room);
    buildWalls(room);
    buildParkedCars(env);
    StreetScenery::build(env);
}

}  // namespace game
