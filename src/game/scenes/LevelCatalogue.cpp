/*
 * Defines the easy levels and builds the scenery for each from primitive shapes. easyDefinitions
 * is the shared table: makeEasyLevels turns it into the level list without geometry, and
 * buildEnvironment turns one index into a dressed, inactive object. The scenery comes from one
 * dresser function per level, which combines small helpers for plants, buildings, lamps and the
 * road. Definitions and dressers are matched by position alone, so both tables must keep the same
 * order and length.
 */
#include "game/scenes/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "game/scenes/SceneKit.h"

namespace game::levels {
namespace {

using kit::addShape;
using kit::box;
using kit::node;
using kit::paint;
using kit::standingBox;
using sr::Primitive;

// The showroom lot spans x -20..20, z -14..16; environments dress what lies around it.
constexpr float kLotEdgeZ = -14.0f;

// Sizes are fractions of the height, so a tree scales as a whole. The trunk is centred at 0.3 of
// the height and is 0.6 tall, so it stands on the node's origin. At height 6 it ends at 3.6, while
// the crown, 3.3 across and centred at 4.32, starts at 2.67 and hides the trunk's top.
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
    // Three tiers, each narrower and higher than the last. At height 7 they are 3.85, 2.87 and
    // 1.89 wide. They rise by 0.2 of the height but are 0.22 thick, so neighbouring tiers overlap
    // and no gap shows between them.
    for (int i = 0; i < 3; ++i) {
        float w = height * (0.55f - 0.14f * static_cast<float>(i));
        addShape(t, Primitive::Box, glm::vec3(0, height * (0.38f + 0.2f * static_cast<float>(i)), 0),
                 glm::vec3(w, height * 0.22f, w), paint("env.pine", glm::vec3(0.12f, 0.35f, 0.22f)));
    }
    // Centred at 0.95 and 0.1 thick, the cap ends exactly at the given height.
    addShape(t, Primitive::Box, glm::vec3(0, height * 0.95f, 0), glm::vec3(height * 0.12f, height * 0.1f, height * 0.12f),
             paint("env.snowcap", glm::vec3(0.95f, 0.97f, 1.0f)));
}

void palm(sr::SceneObject* parent, const std::string& name, glm::vec3 at, float height) {
    sr::SceneObject* t = node(name, parent, at);
    addShape(t, Primitive::Cylinder, glm::vec3(0, height * 0.5f, 0), glm::vec3(0.3f, height, 0.3f),
             paint("env.palmtrunk", glm::vec3(0.55f, 0.42f, 0.28f)));
    // Each frond has a pivot node at the top of the trunk, turned by 0, 90, 180 or 270 degrees and
    // tilted by 20. The leaf is 2.2 long and centred 1.1 out, so its inner end stays on the pivot
    // whatever the rotation.
    for (int i = 0; i < 4; ++i) {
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
    // Truncation keeps whole floors only, and the minimum of 1 gives even a low or narrow box a
    // window. A building 9 high and 10 wide gets 2 floors and 3 columns.
    const int floors = std::max(1, static_cast<int>(size.y / 3.2f));
    const int columns = std::max(1, static_cast<int>(size.x / 2.6f));
    for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
            // Columns share the width evenly, each window in the middle of its share: for width 10
            // and 3 columns, x is about -3.33, 0 and 3.33.
            float x = -size.x * 0.5f + (static_cast<float>(c) + 0.5f) * size.x / static_cast<float>(columns);
            // Offsets count from the centre of the box, so half the height is subtracted to start
            // at its base. The window centres then lie 1.8, 5.0, 8.2 and so on above the base.
            float y = -size.y * 0.5f + 1.8f + 3.2f * static_cast<float>(f);
            // The pane is centred 0.02 in front of the wall, so its face stands clear of the wall
            // and the two do not flicker against each other.
            addShape(b, Primitive::Box, glm::vec3(x, y, size.z * 0.5f + 0.02f), glm::vec3(1.2f, 1.4f, 0.05f), glass);
        }
}

void lampPost(sr::SceneObject* parent, const std::string& name, glm::vec3 at) {
    sr::SceneObject* p = node(name, parent, at);
    addShape(p, Primitive::Cylinder, glm::vec3(0, 2.5f, 0), glm::vec3(0.14f, 5.0f, 0.14f),
             paint("env.lamppost", glm::vec3(0.2f, 0.21f, 0.23f)));
    auto bulb = paint("env.lampbulb", glm::vec3(1.0f, 0.93f, 0.7f));
    // The glow is in the material alone. No light is created, so the posts do not brighten the
    // street around them.
    bulb->emission = {1.0f, 0.9f, 0.6f};
    bulb->emissionStrength = 1.0f;
    // The lamp head runs from -0.05 to 0.85 in Z, so it starts at the pole and reaches out towards
    // the showroom.
    addShape(p, Primitive::Box, glm::vec3(0, 5.0f, 0.4f), glm::vec3(0.35f, 0.15f, 0.9f), bulb);
}

// Ground beyond the lot and the road in front of it.
sr::SceneObject* groundAndRoad(sr::SceneObject* env, glm::vec3 groundColor, glm::vec3 roadColor, bool road = true) {
    // The ground lies at -0.22 and the road 0.02 higher, so the large flat surfaces do not share
    // one height.
    sr::SceneObject* ground = node("Ground", env, glm::vec3(0, -0.22f, 0));
    // The environment's name is part of the paint name here and for the road, because these
    // colours differ from level to level. The road lines and the sidewalk look the same everywhere
    // and use one fixed name.
    addShape(ground, Primitive::Plane, glm::vec3(0), glm::vec3(240, 1, 240), paint("env.ground." + env->name(), groundColor));
    if (road) {
        // With the lot edge at -14 the road is centred on z -20 and covers -24.5 to -15.5. The
        // sidewalk below covers -16 to -14, so it overlaps the road by 0.5 and meets the lot
        // without a gap.
        sr::SceneObject* r = box("Road", env, glm::vec3(0, -0.2f, kLotEdgeZ - 6.0f), glm::vec3(200, 0.05f, 9),
                                 paint("env.road." + env->name(), roadColor, sr::SurfaceKind::Asphalt));
        const auto paintLine = paint("env.roadline", glm::vec3(0.95f, 0.9f, 0.6f), sr::SurfaceKind::Asphalt);
        // Twenty-one dashes 4 long, one every 9, run from x -92 to 92 and so stay within the
        // road's 200. They are children of the road, so their height is relative to it.
        for (int i = -10; i <= 10; ++i)
            addShape(r, Primitive::Box, glm::vec3(static_cast<float>(i) * 9.0f, 0.03f, 0), glm::vec3(4, 0.02f, 0.2f), paintLine);
        box("Sidewalk", env, glm::vec3(0, -0.15f, kLotEdgeZ - 1.0f), glm::vec3(200, 0.15f, 2),
            paint("env.sidewalk", glm::vec3(0.7f, 0.7f, 0.68f)));
    }
    return ground;
}

// A bare node without a shape that marks a place and a heading. Each dresser adds exactly one, at
// z -12 to -10, just inside the lot edge.
sr::SceneObject* playerStart(sr::SceneObject* env, glm::vec3 at, float yawDeg) {
    return node("playerPosition", env, at, glm::vec3(0, yawDeg, 0));
}

void cityStreet(sr::SceneObject* env) {
    groundAndRoad(env, {0.42f, 0.44f, 0.4f}, {0.18f, 0.18f, 0.2f});
    const glm::vec3 colors[] = {{0.78f, 0.66f, 0.52f}, {0.55f, 0.6f, 0.68f}, {0.7f, 0.45f, 0.38f}, {0.85f, 0.82f, 0.74f}};
    for (int i = 0; i < 8; ++i) {
        float x = -42.0f + 12.0f * static_cast<float>(i);
        // The remainder scatters the heights without random numbers, so the street looks the same
        // on each build. For i from 0 to 4 it gives 0, 2, 4, 1, 3, hence heights 9, 16, 23, 12.5
        // and 19.5, and then repeats.
        float h = 9.0f + static_cast<float>((i * 7) % 5) * 3.5f;
        building(env, "Building" + std::to_string(i), glm::vec3(x, -0.2f, kLotEdgeZ - 18.0f), glm::vec3(10, h, 8), colors[i % 4]);
    }
    for (int i = 0; i < 6; ++i) lampPost(env, "LampPost" + std::to_string(i), glm::vec3(-25.0f + 10.0f * static_cast<float>(i), -0.1f, kLotEdgeZ - 1.5f));
    // The offices are 14 wide and centred 32 out, so their inner walls stand at x -25 and 25,
    // clear of the lot, which ends at 20.
    building(env, "OfficeLeft", glm::vec3(-32, -0.2f, 4), glm::vec3(14, 18, 20), colors[1]);
    building(env, "OfficeRight", glm::vec3(32, -0.2f, 4), glm::vec3(14, 14, 20), colors[3]);
    playerStart(env, glm::vec3(0, 0, -10), 0);
}

void seaside(sr::SceneObject* env) {
    groundAndRoad(env, {0.86f, 0.78f, 0.55f}, {0.3f, 0.3f, 0.32f});
    auto sea = paint("env.sea", glm::vec4(0.15f, 0.45f, 0.65f, 0.9f), true);
    box("Sea", env, glm::vec3(0, -0.25f, kLotEdgeZ - 60.0f), glm::vec3(260, 0.05f, 90), sea);
    for (int i = 0; i < 10; ++i)
        palm(env, "Palm" + std::to_string(i), glm::vec3(-36.0f + 8.0f * static_cast<float>(i), -0.2f, kLotEdgeZ - 12.0f),
             6.0f + static_cast<float>(i % 3));
    // The first two palms go to the left and the last two to the right, while i % 2 picks z -4 or
    // 6, which gives a pair on each side of the lot.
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
        // A fixed scatter in depth: the remainder runs 0, 5, 3, 1, 6, 4, 2 and repeats, so the
        // cacti stand between z -30 and -36 and do not form a straight row.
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
    // The board spans 2.6 to 3.8 in height and so covers the top of the post, which ends at 3. It
    // is thin in Z, which turns its broad side to the showroom.
    addShape(sign, Primitive::Box, glm::vec3(0, 3.2f, 0), glm::vec3(3, 1.2f, 0.1f), paint("env.roadsign", glm::vec3(0.1f, 0.45f, 0.25f)));
    playerStart(env, glm::vec3(4, 0, -11), -15);
}

void forestRoad(sr::SceneObject* env) {
    groundAndRoad(env, {0.3f, 0.5f, 0.25f}, {0.22f, 0.22f, 0.22f});
    for (int i = 0; i < 16; ++i) {
        float x = -48.0f + 6.5f * static_cast<float>(i);
        // Multiplying by 3 modulo 8 visits each remainder from 0 to 7 once before repeating, so
        // eight neighbouring trees have eight different depths between z -28 and -35.
        float z = kLotEdgeZ - 14.0f - static_cast<float>((i * 3) % 8);
        tree(env, "Tree" + std::to_string(i), glm::vec3(x, -0.2f, z), 6.0f + static_cast<float>(i % 4),
             {0.2f, 0.45f + 0.03f * static_cast<float>(i % 3), 0.2f});
    }
    for (int i = 0; i < 6; ++i)
        tree(env, "TreeSide" + std::to_string(i), glm::vec3(i < 3 ? -26.0f : 26.0f, -0.2f, -8.0f + 9.0f * static_cast<float>(i % 3)), 8.0f,
             {0.18f, 0.42f, 0.2f});
    sr::SceneObject* cabin = standingBox("Cabin", env, glm::vec3(30, -0.2f, -26), glm::vec3(8, 4, 6), paint("env.logs", glm::vec3(0.45f, 0.3f, 0.18f)));
    // The walls are 4 high, so their top is 2 above the centre. A roof 1.6 high and centred at 2.8
    // rests exactly there, and its extra 0.4 in width and depth gives eaves of 0.2.
    addShape(cabin, Primitive::Wedge, glm::vec3(0, 2.8f, 0), glm::vec3(8.4f, 1.6f, 6.4f), paint("env.roof", glm::vec3(0.35f, 0.15f, 0.12f)));
    playerStart(env, glm::vec3(0, 0, -12), 0);
}

void snowyTown(sr::SceneObject* env) {
    groundAndRoad(env, {0.92f, 0.94f, 0.97f}, {0.35f, 0.36f, 0.4f});
    // The same i % 3 sets both depth and height: pines at z -28, -31 and -34 are 7, 8 and 9 high,
    // so the farther ones show above the nearer.
    for (int i = 0; i < 12; ++i)
        pine(env, "Pine" + std::to_string(i), glm::vec3(-44.0f + 8.0f * static_cast<float>(i), -0.2f, kLotEdgeZ - 14.0f - static_cast<float>(i % 3) * 3.0f),
             7.0f + static_cast<float>(i % 3));
    const glm::vec3 houses[] = {{0.7f, 0.25f, 0.2f}, {0.25f, 0.4f, 0.6f}, {0.85f, 0.75f, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        sr::SceneObject* h = standingBox("House" + std::to_string(i), env, glm::vec3(-30.0f + 30.0f * static_cast<float>(i), -0.2f, -34),
                                         glm::vec3(9, 5, 7), paint("env.house" + std::to_string(i), houses[i]));
        addShape(h, Primitive::Wedge, glm::vec3(0, 3.3f, 0), glm::vec3(9.4f, 1.8f, 7.4f), paint("env.snowroof", glm::vec3(0.96f, 0.97f, 1.0f)));
    }
    const auto snow = paint("env.snowman", glm::vec3(0.97f, 0.98f, 1.0f));
    sr::SceneObject* snowman = node("Snowman", env, glm::vec3(-15, -0.1f, -12.5f));
    // The balls overlap slightly, covering 0 to 1, 0.9 to 1.6 and 1.575 to 2.025, so the figure
    // has no gaps.
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 0.5f, 0), glm::vec3(1.0f), snow);
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 1.25f, 0), glm::vec3(0.7f), snow);
    addShape(snowman, Primitive::Sphere, glm::vec3(0, 1.8f, 0), glm::vec3(0.45f), snow);
    // The head has a radius of 0.225 and the carrot reaches to z -0.375, so 0.15 of it sticks out,
    // towards the road.
    addShape(snowman, Primitive::Box, glm::vec3(0, 1.8f, -0.25f), glm::vec3(0.06f, 0.06f, 0.25f), paint("env.carrot", glm::vec3(0.95f, 0.5f, 0.1f)));
    playerStart(env, glm::vec3(-2, 0, -10), 10);
}

using Dresser = void (*)(sr::SceneObject*);
// Entry i dresses definition i of easyDefinitions; index 2, for example, pairs desertHighway with
// Environment_DesertHighway. Reordering one table alone would give levels the wrong scenery.
const Dresser kDressers[] = {cityStreet, seaside, desertHighway, forestRoad, snowyTown};

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. From one level to the next the first number grows by 30 and the second by 20.
const std::vector<Definition>& easyDefinitions() {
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
        // The level gets an empty, inactive object that carries just the environment's name. It
        // hangs under the holder and so lasts as long as the holder does, while the scenery itself
        // comes from buildEnvironment.
        sr::SceneObject* marker = sr::SceneObject::create(d.environment, holder);
        marker->setActive(false);
        Level level;
        level.type = LevelType::EASY;
        level.levelTime = d.levelTime;
        level.starsTime = d.starsTime;
        level.boostSpeed = d.boostSpeed;
        level.levelPrefab = marker;
        level.levelDescription = d.description;
        list.levels.push_back(std::move(level));
    }
    return list;
}

// The object is named before it is dressed, because groundAndRoad builds paint names from that
// name. It is returned inactive, since buildGamePlay creates the environments of all levels at the
// same place.
sr::SceneObject* buildEnvironment(std::size_t index) {
    const auto& defs = easyDefinitions();
    sr::SceneObject* env = sr::SceneObject::create(defs[index % defs.size()].environment);
    // Index and table size are reduced separately from the name above. With a sixth definition and
    // still five dressers, index 5 would keep its own name but get the city street.
    kDressers[index % std::size(kDressers)](env);
    env->setActive(false);
    return env;
}

}  // namespace game::levels
