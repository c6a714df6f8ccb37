/*
 * Holds the tables of the five levels and turns them into scene objects. The tables for
 * definitions, dressers, route points and hazards run in parallel: one index picks the same level
 * in each, so they must keep the same order and length. makeEasyLevels turns the definitions into
 * the list the menu chooses from, with an empty named marker for each level. buildEnvironment
 * makes the real surroundings: a dresser places the scenery and the player's start, then the level
 * script lays the route from that start, and the hazards are added last. The shared name of marker
 * and environment links the two.
 */
#include "game/scenes/catalogue/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/AnimationController.h"
#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "game/Props/LevelHandler.h"
#include "game/Props/ObjectRotator.h"
#include "game/Props/PickableItem.h"
#include "game/Props/RollingHazard.h"
#include "game/Showroom/GameManager.h"
#include "game/scenes/kit/SceneKit.h"

namespace game::levels {

using sr::PortableMath;
namespace {

using namespace kit;
using sr::Primitive;

// The showroom lot spans x -20..20, z -14..16; environments dress what lies around it.
constexpr float kLotEdgeZ = -14.0f;

// Sizes follow from the height, with the foot at the node's origin. For height 8 the trunk reaches
// 4.8 and the crown spans about 3.6 to 8, so trunk and crown overlap and leave no gap.
void tree(sr::SceneObject* parent, const std::string& name, glm::vec3 at, float height, glm::vec3 leaves) {
    sr::SceneObject* t = node(name, parent, at);
    addShape(t, Primitive::Cylinder, glm::vec3(0, height * 0.3f, 0), glm::vec3(0.35f, height * 0.6f, 0.35f),
             paint("env.bark", glm::vec3(0.36f, 0.24f, 0.14f)));
    addShape(t, Primitive::Sphere, glm::vec3(0, height * 0.72f, 0), glm::vec3(height * 0.55f),
             paint("env.leaves." + name.substr(0, 4), leaves));
}

void pine(sr::SceneObject* parent, const std::string& name, glm::vec3 at, float height) {
    sr::SceneObject* t = node(name, parent, at);
    addShape(t, Primitive::Cylinder, glm::vec3(0, height * 0.15f, 0), glm::vec3(0.3f, height * 0.3f, 0.3f),
             paint("env.bark", glm::vec3(0.36f, 0.24f, 0.14f)));
    for (int i = 0; i < 3; ++i) {
        // Each tier is narrower than the one below: 0.55, 0.41 and 0.27 of the height. Tiers are
        // 0.22 high but only 0.2 apart, so neighbours overlap by 0.02 of the height.
        float w = height * (0.55f - 0.14f * static_cast<float>(i));
        addShape(t, Primitive::Box, glm::vec3(0, height * (0.38f + 0.2f * static_cast<float>(i)), 0),
                 glm::vec3(w, height * 0.22f, w), paint("env.pine", glm::vec3(0.12f, 0.35f, 0.22f)));
    }
    addShape(t, Primitive::Box, glm::vec3(0, height * 0.95f, 0), glm::vec3(height * 0.12f, height * 0.1f, height * 0.12f),
             paint("env.snowcap", glm::vec3(0.95f, 0.97f, 1.0f)));
}

void palm(sr::SceneObject* parent, const std::string& name, glm::vec3 at, float height) {
    sr::SceneObject* t = node(name, parent, at);
    addShape(t, Primitive::Cylinder, glm::vec3(0, height * 0.5f, 0), glm::vec3(0.3f, height, 0.3f),
             paint("env.palmtrunk", glm::vec3(0.55f, 0.42f, 0.28f)));
    for (int i = 0; i < 4; ++i) {
        // Each frond hangs on its own pivot at the top of the trunk, a quarter turn from the last.
        // The leaf is 2.2 long and centred 1.1 out, so its inner end sits on the pivot and the
        // tilt swings it from there.
        sr::SceneObject* frond = node(name + "_Frond" + std::to_string(i), t, glm::vec3(0, height, 0),
                                      glm::vec3(20, 90.0f * static_cast<float>(i), 0));
        addShape(frond, Primitive::Box, glm::vec3(0, 0, 1.1f), glm::vec3(0.5f, 0.06f, 2.2f),
                 paint("env.palmleaf", glm::vec3(0.2f, 0.55f, 0.25f)));
    }
}

void building(sr::SceneObject* parent, const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec3 color) {
    sr::SceneObject* b = standingBox(name, parent, at, size, paint("env.bld." + name, color));
    // Rows of windows on the side that faces the showroom (+Z).
    const auto glass = paint("env.window", glm::vec4(0.55f, 0.7f, 0.85f, 1.0f), false, sr::SurfaceKind::Glass);
    // One floor for each full 3.2 m of height and one column for each full 2.6 m of width, rounded
    // down, with at least one of each so that a small building still gets a window. A box 10 wide
    // and 9 high gets 3 columns and 2 floors.
    const int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    const int columns = std::max(1, static_cast<int>(size.x / 2.6f));
    for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
            // Window positions are relative to the middle of the box. Columns share the width
            // evenly: at width 10 with 3 columns they sit at about -3.3, 0 and 3.3. The lowest row
            // is 1.8 m above the foot, and the 0.02 added to z keeps the panes from sinking into
            // the wall.
            float x = -size.x * 0.5f + (static_cast<float>(c) + 0.5f) * size.x / static_cast<float>(columns);
            float y = -size.y * 0.5f + 1.8f + 3.2f * static_cast<float>(f);
            addShape(b, Primitive::Box, glm::vec3(x, y, size.z * 0.5f + 0.02f), glm::vec3(1.2f, 1.4f, 0.05f), glass);
        }
}

void lampPost(sr::SceneObject* parent, const std::string& name, glm::vec3 at) {
    sr::SceneObject* p = node(name, parent, at);
    addShape(p, Primitive::Cylinder, glm::vec3(0, 2.5f, 0), glm::vec3(0.14f, 5.0f, 0.14f),
             paint("env.lamppost", glm::vec3(0.2f, 0.21f, 0.23f)));
    // The glow comes from the material's emission alone; no light is added for a lamp post.
    auto bulb = paint("env.lampbulb", glm::vec3(1.0f, 0.93f, 0.7f));
    bulb->emission = {1.0f, 0.9f, 0.6f};
    bulb->emissionStrength = 1.0f;
    addShape(p, Primitive::Box, glm::vec3(0, 5.0f, 0.4f), glm::vec3(0.35f, 0.15f, 0.9f), bulb);
}

// Ground beyond the lot and the road in front of it.
sr::SceneObject* groundAndRoad(sr::SceneObject* env, glm::vec3 groundColor, glm::vec3 roadColor, bool road = true) {
    // The ground lies a little below the lot and the road, so that the surfaces do not share a
    // plane and flicker.
    sr::SceneObject* ground = node("Ground", env, glm::vec3(0, -0.22f, 0));
    addShape(ground, Primitive::Plane, glm::vec3(0), glm::vec3(240, 1, 240), paint("env.ground." + env->name(), groundColor));
    if (road) {
        // The road is 9 wide and centred 6 beyond the lot's edge, so it covers z -24.5 to -15.5.
        // Scenery meant to stand behind it has to start beyond -24.5. The environment's name in
        // the paint name keeps the road colours of the environments apart.
        sr::SceneObject* r = box("Road", env, glm::vec3(0, -0.2f, kLotEdgeZ - 6.0f), glm::vec3(200, 0.05f, 9),
                                 paint("env.road." + env->name(), roadColor, sr::SurfaceKind::Asphalt));
        const auto paintLine = paint("env.roadline", glm::vec3(0.95f, 0.9f, 0.6f), sr::SurfaceKind::Asphalt);
        // 21 dashes, 4 long and 9 apart, run from x -92 to 92 and so stay on the 200 long road.
        // They are placed relative to the road, just above its surface.
        for (int i = -10; i <= 10; ++i)
            addShape(r, Primitive::Box, glm::vec3(static_cast<float>(i) * 9.0f, 0.03f, 0), glm::vec3(4, 0.02f, 0.2f), paintLine);
        box("Sidewalk", env, glm::vec3(0, -0.15f, kLotEdgeZ - 1.0f), glm::vec3(200, 0.15f, 2),
            paint("env.sidewalk", glm::vec3(0.7f, 0.7f, 0.68f)));
    }
    return ground;
}

// addLevelScript finds this node by the name "playerPosition", so the name must not change. Its x
// and z are also where the first trail of footprints begins.
sr::SceneObject* playerStart(sr::SceneObject* env, glm::vec3 at, float yawDeg) {
    return node("playerPosition", env, at, glm::vec3(0, yawDeg, 0));
}

void cityStreet(sr::SceneObject* env) {
    groundAndRoad(env, {0.42f, 0.44f, 0.4f}, {0.18f, 0.18f, 0.2f});
    const glm::vec3 colors[] = {{0.78f, 0.66f, 0.52f}, {0.55f, 0.6f, 0.68f}, {0.7f, 0.45f, 0.38f}, {0.85f, 0.82f, 0.74f}};
    for (int i = 0; i < 8; ++i) {
        float x = -42.0f + 12.0f * static_cast<float>(i);
        // The remainder gives an uneven but repeatable skyline: heights 9, 16, 23, 12.5 and 19.5,
        // then again from 9. With 12 between centres and a width of 10, a gap of 2 is left between
        // neighbours.
        float h = 9.0f + static_cast<float>((i * 7) % 5) * 3.5f;
        building(env, "Building" + std::to_string(i), glm::vec3(x, -0.2f, kLotEdgeZ - 18.0f), glm::vec3(10, h, 8), colors[i % 4]);
    }
    for (int i = 0; i < 6; ++i) lampPost(env, "LampPost" + std::to_string(i), glm::vec3(-25.0f + 10.0f * static_cast<float>(i), -0.1f, kLotEdgeZ - 1.5f));
    building(env, "OfficeLeft", glm::vec3(-32, -0.2f, 4), glm::vec3(14, 18, 20), colors[1]);
    building(env, "OfficeRight", glm::vec3(32, -0.2f, 4), glm::vec3(14, 14, 20), colors[3]);
    playerStart(env, glm::vec3(0, 0, -10), 0);
}

void seaside(sr::SceneObject* env) {
    groundAndRoad(env, {0.86f, 0.78f, 0.55f}, {0.3f, 0.3f, 0.32f});
    auto sea = paint("env.sea", glm::vec4(0.15f, 0.45f, 0.65f, 0.9f), true);
    box("Sea", env, glm::vec3(0, -0.25f, kLotEdgeZ - 60.0f), glm::vec3(260, 0.05f, 90), sea);
    // Ten palms in a row from x -36 to 36 behind the road, with heights cycling through 6, 7 and
    // 8.
    for (int i = 0; i < 10; ++i)
        palm(env, "Palm" + std::to_string(i), glm::vec3(-36.0f + 8.0f * static_cast<float>(i), -0.2f, kLotEdgeZ - 12.0f),
             6.0f + static_cast<float>(i % 3));
    // The first two stand left of the lot and the last two right of it, at z -4 and 6 on each
    // side.
    for (int i = 0; i < 4; ++i)
        palm(env, "PalmSide" + std::to_string(i), glm::vec3(i < 2 ? -24.0f : 24.0f, -0.2f, -4.0f + 10.0f * static_cast<float>(i % 2)), 7.0f);
    box("Pier", env, glm::vec3(18, -0.1f, kLotEdgeZ - 22.0f), glm::vec3(4, 0.3f, 20), paint("env.pier", glm::vec3(0.5f, 0.36f, 0.22f)));
    playerStart(env, glm::vec3(-4, 0, -10), 15);
}

void desertHighway(sr::SceneObject* env) {
    groundAndRoad(env, {0.82f, 0.6f, 0.38f}, {0.25f, 0.24f, 0.24f});
    const auto cactus = paint("env.cactus", glm::vec3(0.25f, 0.5f, 0.28f));
    for (int i = 0; i < 9; ++i) {
        float x = -40.0f + 10.0f * static_cast<float>(i);
        // Scatters the row without random numbers, so the place looks the same in each run: the
        // offsets go 0, 5, 3, 1, 6, 4, 2 and then repeat, which keeps z between -36 and -30.
        float z = kLotEdgeZ - 16.0f - static_cast<float>((i * 5) % 7);
        sr::SceneObject* c = node("Cactus" + std::to_string(i), env, glm::vec3(x, -0.2f, z));
        addShape(c, Primitive::Cylinder, glm::vec3(0, 1.5f, 0), glm::vec3(0.5f, 3.0f, 0.5f), cactus);
        addShape(c, Primitive::Cylinder, glm::vec3(0.5f, 1.8f, 0), glm::vec3(0.3f, 1.2f, 0.3f), cactus);
        addShape(c, Primitive::Cylinder, glm::vec3(-0.45f, 2.2f, 0), glm::vec3(0.28f, 1.0f, 0.28f), cactus);
    }
    const auto rock = paint("env.rock", glm::vec3(0.6f, 0.42f, 0.3f));
    for (int i = 0; i < 6; ++i)
        standingBox("Mesa" + std::to_string(i), env, glm::vec3(-70.0f + 28.0f * static_cast<float>(i), -0.2f, -80.0f),
                    glm::vec3(18, 10.0f + static_cast<float>(i % 3) * 6.0f, 12), rock);
    sr::SceneObject* sign = node("HighwaySign", env, glm::vec3(-16, -0.1f, kLotEdgeZ - 3.0f));
    addShape(sign, Primitive::Box, glm::vec3(0, 1.5f, 0), glm::vec3(0.15f, 3, 0.15f), paint("env.lamppost", glm::vec3(0.2f, 0.21f, 0.23f)));
    addShape(sign, Primitive::Box, glm::vec3(0, 3.2f, 0), glm::vec3(3, 1.2f, 0.1f), paint("env.roadsign", glm::vec3(0.1f, 0.45f, 0.25f)));
    playerStart(env, glm::vec3(4, 0, -11), -15);
}

void forestRoad(sr::SceneObject* env) {
    groundAndRoad(env, {0.3f, 0.5f, 0.25f}, {0.22f, 0.22f, 0.22f});
    for (int i = 0; i < 16; ++i) {
        float x = -48.0f + 6.5f * static_cast<float>(i);
        // 3 and 8 share no factor, so eight neighbouring trees get eight different depths (0, 3,
        // 6, 1, 4, 7, 2, 5) before the pattern repeats.
        float z = kLotEdgeZ - 14.0f - static_cast<float>((i * 3) % 8);
        tree(env, "Tree" + std::to_string(i), glm::vec3(x, -0.2f, z), 6.0f + static_cast<float>(i % 4),
             {0.2f, 0.45f + 0.03f * static_cast<float>(i % 3), 0.2f});
    }
    for (int i = 0; i < 6; ++i)
        tree(env, "TreeSide" + std::to_string(i), glm::vec3(i < 3 ? -26.0f : 26.0f, -0.2f, -8.0f + 9.0f * static_cast<float>(i % 3)), 8.0f,
             {0.18f, 0.42f, 0.2f});
    sr::SceneObject* cabin = standingBox("Cabin", env, glm::vec3(30, -0.2f, -26), glm::vec3(8, 4, 6), paint("env.logs", glm::vec3(0.45f, 0.3f, 0.18f)));
    // Offsets are from the middle of the cabin box. Its top is at 2, and a roof 1.6 high centred
    // at 2.8 starts exactly there.
    addShape(cabin, Primitive::Wedge, glm::vec3(0, 2.8f, 0), glm::vec3(8.4f, 1.6f, 6.4f), paint("env.roof", glm::vec3(0.35f, 0.15f, 0.12f)));
    playerStart(env, glm::vec3(0, 0, -12), 0);
}

void snowyTown(sr::SceneObject* env) {
    groundAndRoad(env, {0.92f, 0.94f, 0.97f}, {0.35f, 0.36f, 0.4f});
    for (int i = 0; i < 12; ++i)
        pine(env, "Pine" + std::to_string(i), glm::vec3(-44.0f + 8.0f * static_cast<float>(i), -0.2f, kLotEdgeZ - 14.0f - static_cast<float>(i % 3) * 3.0f),
             7.0f + static_cast<float>(i % 3));
    const glm::vec3 houses[] = {{0.7f, 0.25f, 0.2f}, {0.25f, 0.4f, 0.6f}, {0.85f, 0.75f, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        sr::SceneObject* h = standingBox("House" + std::to_string(i), env, glm::vec3(-30.0f + 30.0f * static_cast<float>(i), -0.2f, -34),
                                         glm::vec3(9, 5, 7), paint("env.house" + std::to_string(i), houses[i]));
        // Seen from the middle of the house, the walls end at 2.5 and the roof begins at 2.4, so
        // the roof sinks in slightly and no gap shows.
        addShape(h, Primitive::Wedge, glm::vec3(0, 3.3f, 0), glm::vec3(9.4f, 1.8f, 7.4f), paint("env.snowroof", glm::vec3(0.96f, 0.97f, 1.0f)));
    }
    const auto snow = paint("env.snowman", glm::vec3(0.97f, 0.98f, 1.0f));
    sr::SceneObject* snowman = node("Snowman", env, glm::vec3(-15, -0.1f, -12.5f));
    // The three balls overlap: they span 0 to 1, 0.9 to 1.6 and about 1.58 to 2.03, so the figure
    // holds together without gaps.
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 0.5f, 0), glm::vec3(1.0f), snow);
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 1.25f, 0), glm::vec3(0.7f), snow);
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 1.8f, 0), glm::vec3(0.45f), snow);
    addShape(snowman, Primitive::Box, glm::vec3(0, 1.8f, -0.25f), glm::vec3(0.06f, 0.06f, 0.25f), paint("env.carrot", glm::vec3(0.95f, 0.5f, 0.1f)));
    playerStart(env, glm::vec3(-2, 0, -10), 10);
}

// ---- level scripts: the points each level walks the player through

struct Point {
    // A ground position: the second component is world z, not height. The builders below add the
    // height themselves.
    glm::vec2 at;  // on the forecourt or beside the showroom, where the player can walk
    const char* instruction;
    bool safeBox = false;  // the last point of some levels: a safe box that completes by itself
};

// Reachable ground: the lot in front of the showroom (z -13.7..0) and the strips beside it.
// Routes keep clear of the for-sale sign (x -7..-4, z -6..-2) and the door zone.
const std::vector<std::vector<Point>>& levelPoints() {
    // The outer index is the level and the inner order is the order of the walk. Each point gets
    // its own instruction and its own trail, and the trail starts at the point before it, so
    // moving one point also changes the trail that follows. The table is built once, on first use,
    // and the returned reference stays valid.
    static const std::vector<std::vector<Point>> points = {
        {{{-15.0f, -12.6f}, "Find the key by the street lamp"},
         {{17.0f, -6.0f}, "Take the key by the office on the right"},
         {{17.5f, 8.0f}, "The last key waits beside the showroom"}},
        {{{-12.0f, -12.6f}, "Find the key facing the palm trees"},
         {{16.0f, -12.6f}, "Walk toward the pier for the next key"},
         {{17.5f, 6.0f}, "Open the safe box beside the showroom", true}},
        {{{-16.0f, -12.6f}, "Find the key under the highway sign"},
         {{17.0f, 10.0f}, "Find the last key behind the showroom's right side"}},
        {{{10.0f, -8.0f}, "Find the key by the parking bays"},
         {{-17.5f, 2.0f}, "Find the key by the trees on the left"},
         {{-17.5f, 12.0f}, "Follow the hedge to the next key"},
         {{17.5f, 4.0f}, "Open the safe box on the right", true}},
        {{{-13.0f, -11.0f}, "Find the key by the snowman"},
         {{14.0f, -12.6f}, "Find the key by the pine trees"},
         {{17.5f, 3.0f}, "The last key lies along the right side"}},
    };
    return points;
}

constexpr float kKeyHeight = 1.2f;
// Distance between one footprint and the next along the trail.
constexpr float kStride = 1.1f;

// A trail of footprints from `from` toward `to`, ending short of the goal.
sr::SceneObject* footTrail(sr::SceneObject* env, int k, glm::vec2 from, glm::vec2 to) {
    sr::SceneObject* trail = node("footSteps" + std::to_string(k), env);
    auto print = paint("level.footstep", glm::vec4(0.35f, 0.85f, 1.0f, 0.85f), true);
    print->emission = {0.3f, 0.8f, 1.0f};
    print->emissionStrength = 0.8f;
    const glm::vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Guards the division below: two points in the same place give an empty trail instead of a
    // direction made of invalid numbers.
    if (length > 0.01f) {
        // side is dir turned by a quarter on the ground, used to set left and right feet apart.
        // For a walk along +z, dir is (0, 1) and side is (1, 0).
        const glm::vec2 dir = d / length, side(dir.y, -dir.x);
        // The arguments are x first, then z, because yaw is measured from +z: walking along +z
        // gives 0 and along +x gives 90 degrees.
        const float yaw = glm::degrees(PortableMath::atan2(dir.x, dir.y));
        int n = 0;
        // Prints start 1 m from the origin and stop at least 1.2 m before the goal, so a leg of
        // 2.2 m or less gets none. The first city leg, from (0, -10) to (-15, -12.6), is about
        // 15.2 m long and gets 12 prints, the last at 13.1 m. Even and odd prints fall on opposite
        // sides.
        for (float t = 1.0f; t < length - 1.2f; t += kStride, ++n) {
            const glm::vec2 p = from + dir * t + side * (n % 2 == 0 ? 0.16f : -0.16f);
            // Just above the lot's surface (0.1 m), under the painted bay lines' height.
            sr::SceneObject* foot = node("Print" + std::to_string(n), trail, glm::vec3(p.x, 0.112f, p.y), glm::vec3(0, yaw, 0));
            addShape(foot, Primitive::Box, glm::vec3(0), glm::vec3(0.16f, 0.02f, 0.32f), print);
        }
    }
    // Trails start hidden; addLevelScript hands each one to the LevelHandler through footSteps.
    trail->setActive(false);
    return trail;
}

// A golden key that turns on the spot and glows, so that it is seen from across the lot.
void key(sr::SceneObject* env, int k, glm::vec2 at) {
    sr::SceneObject* o = node("Key" + std::to_string(k), env, glm::vec3(at.x, kKeyHeight, at.y));
    o->setTag("Usable");
    // Its pick volume: the key's own bounds (about 0.3 x 0.6 m) enlarged well beyond them, so
    // that aiming near the thin spinning key is enough.
    kit::trigger(o, glm::vec3(1.2f, 1.4f, 1.2f), glm::vec3(0, -0.1f, 0));
    o->add<PickableItem>()->currentItem = PickableItem::ItemName::Key;
    auto* spin = o->add<ObjectRotator>();
    spin->direction = {0, 1, 0};
    spin->speed = 2;
    auto gold = paint("level.key", glm::vec3(1.0f, 0.8f, 0.25f));
    gold->emission = {1.0f, 0.75f, 0.2f};
    gold->emissionStrength = 0.9f;
    // The bow, the shank and two teeth are placed around the node's origin. Both teeth stick out
    // on the same side, which makes the turning easy to see.
    addShape(o, Primitive::Cylinder, glm::vec3(0, 0.22f, 0), glm::vec3(0.32f, 0.06f, 0.32f), gold);
    addShape(o, Primitive::Box, glm::vec3(0, -0.1f, 0), glm::vec3(0.07f, 0.5f, 0.07f), gold);
    addShape(o, Primitive::Box, glm::vec3(0.08f, -0.28f, 0), glm::vec3(0.12f, 0.06f, 0.06f), gold);
    addShape(o, Primitive::Box, glm::vec3(0.08f, -0.16f, 0), glm::vec3(0.1f, 0.06f, 0.06f), gold);
}

// A steel safe whose door swings open on "SafeBoxOpen" and shows the gold inside (its first child).
void safeBox(sr::SceneObject* env, int k, glm::vec2 at, glm::vec2 facing) {
    const float yaw = glm::degrees(PortableMath::atan2(facing.x - at.x, facing.y - at.y));
    sr::SceneObject* o = node("SafeBox" + std::to_string(k), env, glm::vec3(at.x, 0, at.y), glm::vec3(0, yaw, 0));
    o->setTag("Usable");
    // Its pick volume: the safe's bounds enlarged.
    kit::trigger(o, glm::vec3(1.4f, 1.6f, 1.4f), glm::vec3(0, 0.8f, 0));
    o->add<PickableItem>()->currentItem = PickableItem::ItemName::SafeBox;

    // Made before the door node because it has to stay the safe's first child. It starts hidden.
    sr::SceneObject* contents = node("Contents", o, glm::vec3(0, 0.45f, 0));
    auto gold = paint("level.gold", glm::vec3(1.0f, 0.82f, 0.3f));
    gold->emission = {1.0f, 0.8f, 0.3f};
    gold->emissionStrength = 1.0f;
    for (int i = 0; i < 3; ++i)
        addShape(contents, Primitive::Box, glm::vec3(-0.2f + 0.2f * static_cast<float>(i), 0, 0), glm::vec3(0.16f, 0.1f, 0.3f), gold);
    contents->setActive(false);

    auto steel = paint("level.safe", glm::vec3(0.28f, 0.3f, 0.34f));
    addShape(o, Primitive::Box, glm::vec3(0, 0.5f, 0.05f), glm::vec3(0.9f, 1.0f, 0.8f), steel);
    // The node sits on the door's left edge and the panel is shifted by half its 0.9 width, so
    // turning the node swings the door on a hinge instead of about its middle.
    sr::SceneObject* door = node("Door", o, glm::vec3(-0.45f, 0, -0.36f));
    addShape(door, Primitive::Box, glm::vec3(0.45f, 0.5f, 0), glm::vec3(0.9f, 0.96f, 0.08f), paint("level.safedoor", glm::vec3(0.4f, 0.42f, 0.46f)));
    addShape(door, Primitive::Cylinder, glm::vec3(0.6f, 0.55f, -0.06f), glm::vec3(0.2f, 0.04f, 0.2f), paint("level.dial", glm::vec3(0.85f, 0.85f, 0.8f)));
    sr::AnimClip open;
    open.name = "SafeBoxOpen";
    open.duration = 0.8;
    // The clip finds the door by its node name, so "Door" must match the node made above. 110
    // degrees opens it past a right angle.
    open.turn("Door", glm::vec3(0, -110, 0));
    o->add<sr::AnimationController>()->setFlagClips("SafeBoxOpen", std::move(open));
}

// Must run after the dresser, which makes the start node read here. Without that node the route
// would begin at the origin. Entry k of instructionText and of footSteps and the key or safe
// numbered k all belong to point k, so they are filled together in one pass.
void addLevelScript(sr::SceneObject* env, std::size_t index) {
    const auto& all = levelPoints();
    const std::vector<Point>& points = all[index % all.size()];
    auto* script = env->add<LevelHandler>();
    sr::SceneObject* start = env->child("playerPosition");
    script->playerPosition = start;
    script->totalPointNumber = static_cast<int>(points.size());
    script->isKeyLevel = true;
    glm::vec2 from = start ? glm::vec2(start->transform().localPosition().x, start->transform().localPosition().z) : glm::vec2(0);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point& p = points[k];
        script->instructionText.emplace_back(p.instruction);
        script->footSteps.emplace_back(footTrail(env, static_cast<int>(k), from, p.at));
        // Safe boxes turn their door toward the forecourt, where the player comes from.
        if (p.safeBox) safeBox(env, static_cast<int>(k), p.at, p.at + glm::vec2(0, -5));
        else key(env, static_cast<int>(k), p.at);
        // The next trail begins where this one ends, which joins the legs into one walk.
        from = p.at;
    }
}

// ---- hazards: what rolls across the later levels' way, to be dodged

struct Hazard {
    // As with the route points, the second component is world z.
    glm::vec2 from, to;  // the lane's ends on the ground, across a stretch the route crosses
    glm::vec3 colour;
    float speed;
};

// The first level stays gentle; each later one rolls something across the strip its route
// takes beside the showroom (x 12.6..20 on the right, -20..-12.6 on the left).
const std::vector<std::vector<Hazard>>& levelHazards() {
    // One list per level, in level order; an empty list means no hazard. On the seaside level the
    // leg from (16, -12.6) to (17.5, 6) passes z -5 at about x 16.6, well inside the lane from
    // 12.9 to 19.7.
    static const std::vector<std::vector<Hazard>> hazards = {
        {},
        {{{12.9f, -5.0f}, {19.7f, -5.0f}, {0.9f, 0.25f, 0.2f}, 3.0f}},    // a beach ball on the promenade
        {{{12.9f, 2.0f}, {19.7f, 2.0f}, {0.62f, 0.48f, 0.28f}, 3.4f}},    // a tumbleweed
        {{{-19.7f, 7.0f}, {-12.9f, 7.0f}, {0.45f, 0.3f, 0.18f}, 3.0f}},   // a rolling log end
        {{{12.9f, -4.0f}, {19.7f, -4.0f}, {0.95f, 0.97f, 1.0f}, 3.6f}},   // a snowball
    };
    return hazards;
}

void addHazards(sr::SceneObject* env, std::size_t index) {
    const auto& all = levelHazards();
    const std::vector<Hazard>& list = all[index % all.size()];
    constexpr float kSize = 1.2f;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const Hazard& h = list[k];
        // The centre is half the size above the ground, 0.6 for a ball of 1.2. from and to below
        // use the same height, so the path stays level.
        sr::SceneObject* o = node("Hazard" + std::to_string(k), env, glm::vec3(h.from.x, kSize * 0.5f, h.from.y));
        // Its volume is its bounds: a touch is a hit.
        kit::trigger(o, glm::vec3(kSize));
        // The ball is a child of the trigger's object and is handed to RollingHazard separately,
        // so the visible part can be turned apart from the object that carries the trigger volume.
        sr::SceneObject* ball = node("Ball", o);
        addShape(ball, Primitive::Sphere, glm::vec3(0), glm::vec3(kSize), paint("level.hazard" + std::to_string(index), h.colour));
        // The band is 2 percent longer than the ball is wide, so its ends show through the surface
        // and make the rolling visible on a plain sphere.
        addShape(ball, Primitive::Box, glm::vec3(0), glm::vec3(kSize * 1.02f, kSize * 0.18f, kSize * 0.18f),
                 paint("level.hazard.band", glm::vec3(0.15f, 0.15f, 0.16f)));
        auto* roll = o->add<RollingHazard>();
        roll->from = glm::vec3(h.from.x, kSize * 0.5f, h.from.y);
        roll->to = glm::vec3(h.to.x, kSize * 0.5f, h.to.y);
        roll->speed = h.speed;
        roll->radius = kSize * 0.5f;
        roll->ball = ball;
        roll->onPlayerHit.emplace_back([] {
            // The manager is looked up at the moment of the hit, not when the scene is built, so
            // the build order does not matter. With no manager the hit does nothing.
            if (GameManager* gm = GameManager::Instance.get()) gm->BabyAttack();
        });
    }
}

using Dresser = void (*)(sr::SceneObject*);
// Same order as easyDefinitions. Each dresser must call playerStart, because the level script
// depends on that node.
const Dresser kDressers[] = {cityStreet, seaside, desertHighway, forestRoad, snowyTown};

}  // namespace

const std::vector<Definition>& easyDefinitions() {
    // Order is the playing order. From level to level levelTime grows by 30 s and starsTime by 20,
    // from 300 and 180 up to 420 and 260. A new level also needs an entry in the dresser, route
    // and hazard tables, or the index would wrap round to another level's data.
    static const std::vector<Definition> list = {
        {"Environment_CityStreet", "Open your first showroom on a busy city street", 300, 180, 1},
        {"Environment_Seaside", "Sell cars and scooters by the seaside promenade", 330, 200, 1},
        {"Environment_DesertHighway", "Keep the desert highway supplied with tough rides", 360, 220, 1},
        {"Environment_ForestRoad", "Bring bikes and wagons to the forest road", 390, 240, 1},
        {"Environment_SnowyTown", "Warm up the snowy town with your best deals", 420, 260, 1},
    };
    return list;
}

LevelsList makeEasyLevels(sr::SceneObject* holder) {
    LevelsList list;
    for (const Definition& d : easyDefinitions()) {
        // The marker carries only the environment's name and has no scenery. It must have the same
        // name that buildEnvironment gives the real environment.
        sr::SceneObject* marker = sr::SceneObject::create(d.environment, holder);
        marker->setActive(false);
        Level level;
        level->type = LevelType::EASY;
        level->levelTime = d.levelTime;
        level->starsTime = d.starsTime;
        level->boostSpeed = d.boostSpeed;
        level->levelPrefab = marker;
        level->levelDescription = d.description;
        list.levels.push_back(std::move(level));
    }
    return list;
}

sr::SceneObject* buildEnvironment(std::size_t index) {
    const auto& defs = easyDefinitions();
    sr::SceneObject* env = sr::SceneObject::create(defs[index % defs.size()].environment);
    // An index past the end wraps round, so 5 gives the city street again. The dresser has to come
    // before addLevelScript, which looks up the start node the dresser makes.
    kDressers[index % std::size(kDressers)](env);
    addLevelScript(env, index);
    addHazards(env, index);
    env->setActive(false);
    return env;
}

}  // namespace game::levels
