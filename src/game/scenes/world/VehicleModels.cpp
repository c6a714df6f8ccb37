#include "game/scenes/world/VehicleModels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <string>
#include <tuple>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/PlayerRig.h"

namespace game {

using sr::PortableMath;
namespace {

using catalogue::Entry;
using catalogue::Style;
using kit::node;
using kit::paint;
using sr::MeshBuilder;
using sr::MeshPtr;

constexpr float kPi = std::numbers::pi_v<float>;

// Materials: cars' bodies and chrome are clear-coated, the glass tinted and see-through.
sr::MaterialPtr bodyPaint(const Entry& e) {
    return paint("vehicle." + e.objectName, e.color, e.type == VehicleType::Car ? sr::SurfaceKind::Paint : sr::SurfaceKind::Plain);
}
sr::MaterialPtr glass() { return paint("vehicle.windows", glm::vec4(0.08f, 0.1f, 0.13f, 0.5f), true, sr::SurfaceKind::Glass); }
sr::MaterialPtr tyre() { return paint("vehicle.tyre", glm::vec3(0.07f, 0.07f, 0.075f)); }
sr::MaterialPtr chrome() { return paint("vehicle.chrome", glm::vec3(0.78f, 0.8f, 0.84f), sr::SurfaceKind::Paint); }
sr::MaterialPtr trim() { return paint("vehicle.trim", glm::vec3(0.09f, 0.09f, 0.1f)); }
sr::MaterialPtr interior() { return paint("vehicle.interior", glm::vec3(1.0f)); }
sr::MaterialPtr lamp(const std::string& name, glm::vec3 rgb, glm::vec3 glow, float strength) {
    auto m = paint(name, rgb);
    m->emission = glow;
    m->emissionStrength = strength;
    return m;
}
// All of a vehicle's lamps are one mesh: each lamp's corners carry its colour, which tints both
// the surface and the glow.
sr::MaterialPtr lamps() { return lamp("vehicle.lamps", glm::vec3(1.0f), glm::vec3(1.0f), 1.3f); }
constexpr glm::vec3 kHeadlight{1.0f, 0.97f, 0.88f}, kTaillight{0.8f, 0.05f, 0.04f};


// A smooth curve through (z, y) points (Catmull-Rom on y), flat beyond its ends.
float curve(const std::vector<glm::vec2>& pts, float z) {
    if (z <= pts.front().x) return pts.front().y;
    if (z >= pts.back().x) return pts.back().y;
    std::size_t i = 0;
    while (i + 2 < pts.size() && z > pts[i + 1].x) ++i;
    const float t = (z - pts[i].x) / std::max(pts[i + 1].x - pts[i].x, 1e-5f);
    const float y0 = pts[i > 0 ? i - 1 : i].y, y1 = pts[i].y, y2 = pts[i + 1].y, y3 = pts[std::min(i + 2, pts.size() - 1)].y;
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2 * y1 + (-y0 + y2) * t + (2 * y0 - 5 * y1 + 4 * y2 - y3) * t2 + (-y0 + 3 * y1 - 3 * y2 + y3) * t3);
}

// A rounded-box cross-section (a superellipse) in the XY plane at z, turning from +X toward +Y.
// `taper` narrows the top against the bottom (a body's tumblehome).
MeshBuilder::Ring section(float z, float halfWidth, float bottom, float top, float roundness, float taper, int n) {
    MeshBuilder::Ring ring;
    const float yc = (bottom + top) * 0.5f, b = std::max((top - bottom) * 0.5f, 0.002f);
    const float e = 2.0f / roundness;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float c = PortableMath::cos(a), s = PortableMath::sin(a);
        const float x = std::copysign(PortableMath::pow(std::abs(c), e), c),
                    y = std::copysign(PortableMath::pow(std::abs(s), e), s);
        ring.push_back({x * halfWidth * (1.0f - taper * (y * 0.5f + 0.5f)), yc + y * b, z});
    }
    return ring;
}

// ---- Cars ----

struct CarDesign {
    float length, width, wheelRadius, tyreWidth, clearance;
    float frontAxle, rearAxle;       // z of the axles (the nose is at -length/2)
    std::vector<glm::vec2> deck;     // (z, y): the top of the lower body, nose to tail
    std::vector<glm::vec2> glasshouse;  // (z, y): the roof line over the glass, windscreen to rear window
    float roundness = 4.0f;          // 2: oval sections, larger: squarer
    bool openTop = false, bed = false, spoiler = false, rearSeats = true;
};

CarDesign design(Style s) {
    switch (s) {
        case Style::Hatch:
            return {3.7f, 1.68f, 0.31f, 0.2f, 0.16f, -1.22f, 1.2f,
                    {{-1.85f, 0.52f}, {-1.7f, 0.74f}, {-1.1f, 0.86f}, {-0.55f, 0.92f}, {1.5f, 0.95f}, {1.85f, 0.9f}},
                    {{-0.55f, 0.92f}, {0.15f, 1.44f}, {1.45f, 1.44f}, {1.8f, 0.95f}}};
        case Style::Wagon:
            return {4.75f, 1.82f, 0.33f, 0.22f, 0.17f, -1.5f, 1.45f,
                    {{-2.37f, 0.5f}, {-2.2f, 0.72f}, {-1.1f, 0.86f}, {-0.8f, 0.92f}, {2.1f, 0.96f}, {2.37f, 0.88f}},
                    {{-0.8f, 0.92f}, {0.05f, 1.45f}, {2.0f, 1.43f}, {2.3f, 0.96f}}};
        case Style::Suv: {
            CarDesign d{4.6f, 1.95f, 0.4f, 0.26f, 0.32f, -1.45f, 1.42f,
                        {{-2.3f, 0.74f}, {-2.15f, 1.0f}, {-1.0f, 1.12f}, {-0.8f, 1.15f}, {2.15f, 1.16f}, {2.3f, 1.0f}},
                        {{-0.8f, 1.15f}, {-0.1f, 1.78f}, {1.95f, 1.78f}, {2.2f, 1.18f}}};
            d.roundness = 6.0f;
            return d;
        }
        case Style::Pickup: {
            CarDesign d{5.3f, 1.95f, 0.4f, 0.27f, 0.32f, -1.75f, 1.65f,
                        {{-2.65f, 0.78f}, {-2.5f, 1.04f}, {-1.45f, 1.14f}, {-1.2f, 1.17f}, {2.5f, 1.17f}, {2.65f, 1.02f}},
                        {{-1.2f, 1.17f}, {-0.62f, 1.8f}, {0.3f, 1.8f}, {0.42f, 1.2f}}};
            d.roundness = 6.0f;
            d.bed = true;
            d.rearSeats = false;
            return d;
        }
        case Style::Coupe: {
            CarDesign d{4.45f, 1.9f, 0.34f, 0.27f, 0.12f, -1.45f, 1.35f,
                        {{-2.22f, 0.42f}, {-2.05f, 0.58f}, {-0.9f, 0.76f}, {-0.45f, 0.8f}, {1.7f, 0.86f}, {2.22f, 0.78f}},
                        {{-0.45f, 0.8f}, {0.3f, 1.2f}, {1.05f, 1.18f}, {1.95f, 0.86f}}};
            d.spoiler = true;
            d.rearSeats = false;
            return d;
        }
        case Style::Roadster: {
            CarDesign d{4.0f, 1.78f, 0.32f, 0.25f, 0.12f, -1.3f, 1.25f,
                        {{-2.0f, 0.44f}, {-1.85f, 0.6f}, {-0.7f, 0.75f}, {-0.4f, 0.78f}, {1.6f, 0.82f}, {2.0f, 0.76f}},
                        {{-0.4f, 0.78f}, {-0.12f, 1.12f}}};
            d.openTop = true;
            d.rearSeats = false;
            return d;
        }
        case Style::Van: {
            CarDesign d{4.9f, 1.95f, 0.36f, 0.24f, 0.2f, -1.6f, 1.75f,
                        {{-2.45f, 0.66f}, {-2.3f, 0.95f}, {-1.95f, 1.05f}, {-1.65f, 1.1f}, {2.38f, 1.12f}, {2.45f, 1.02f}},
                        {{-1.65f, 1.1f}, {-1.05f, 1.95f}, {2.3f, 1.98f}, {2.4f, 1.15f}}};
            d.roundness = 7.0f;
            return d;
        }
        default:  // saloon: a separate boot behind the rear window
            return {4.6f, 1.8f, 0.33f, 0.22f, 0.17f, -1.45f, 1.4f,
                    {{-2.3f, 0.52f}, {-2.15f, 0.72f}, {-1.0f, 0.86f}, {-0.75f, 0.92f}, {1.4f, 0.96f}, {2.2f, 0.94f}, {2.3f, 0.72f}},
                    {{-0.75f, 0.92f}, {0.1f, 1.42f}, {0.95f, 1.42f}, {1.7f, 0.96f}}};
    }
}

// The lower body's half width and bottom at z: rounded off toward the nose and the tail, and cut
// up into an arch over each wheel.
float halfWidthAt(const CarDesign& d, float z) {
    const float fromEnd = std::min(z + d.length * 0.5f, d.length * 0.5f - z);
    const float u = std::clamp(fromEnd / 0.45f, 0.0f, 1.0f);
    return d.width * 0.5f * (0.82f + 0.18f * std::sqrt(1.0f - (1.0f - u) * (1.0f - u)));
}

float bottomAt(const CarDesign& d, float z) {
    float bottom = d.clearance;
    const float arch = d.wheelRadius * 1.18f;
    for (float axle : {d.frontAxle, d.rearAxle}) {
        const float dz = z - axle;
        if (std::abs(dz) < arch) bottom = std::max(bottom, d.wheelRadius + std::sqrt(arch * arch - dz * dz));
    }
    const float fromEnd = std::min(z + d.length * 0.5f, d.length * 0.5f - z);
    bottom += 0.12f * std::max(0.0f, 1.0f - fromEnd / 0.3f);  // bumpers lift toward the ends
    return std::min(bottom, curve(d.deck, z) - 0.14f);
}

// Meshes come in three levels: 0 near the camera, 1 with a third of the triangles for the many
// vehicles across the room, 2 for far away and for the sun's shadow.
int roundSteps(int level, int n) { return level == 0 ? n : std::max(4, n * (level == 1 ? 4 : 25) / (level == 1 ? 10 : 100)); }

// The painted shell: the lower body, and for closed cars the roof and pillars framing the glass.
MeshPtr carBody(const CarDesign& d, int level) {
    MeshBuilder b;
    std::vector<MeshBuilder::Ring> rings;
    const int kRing = roundSteps(level, 22);
    const int steps = static_cast<int>(d.length / (level == 0 ? 0.1f : level == 1 ? 0.22f : 0.45f));
    for (int i = 0; i <= steps; ++i) {
        const float z = -d.length * 0.5f + d.length * static_cast<float>(i) / static_cast<float>(steps);
        rings.push_back(section(z, halfWidthAt(d, z), bottomAt(d, z), curve(d.deck, z), d.roundness, 0.06f, kRing));
    }
    b.loft(rings);
    if (!d.openTop) {
        // The roof over the glass top, and pillars down its edges.
        const auto& g = d.glasshouse;
        const float z0 = g[1].x - 0.04f, z1 = g[g.size() - 2].x + 0.04f;
        std::vector<MeshBuilder::Ring> roof;
        const int n = level == 0 ? 10 : level == 1 ? 4 : 2;
        for (int i = 0; i <= n; ++i) {
            const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
            const float y = curve(g, std::clamp(z, g[1].x, g[g.size() - 2].x));
            roof.push_back(section(z, halfWidthAt(d, z) * 0.8f, y - 0.015f, y + 0.045f, 6.0f, 0.04f, roundSteps(level, 14)));
        }
        b.loft(roof);
        for (float side : {-1.0f, 1.0f}) {
            auto pillar = [&](float za, float zb) {
                const float ya = curve(d.deck, za), yb = curve(g, zb);
                b.tube({{side * halfWidthAt(d, za) * 0.9f, ya - 0.02f, za}, {side * halfWidthAt(d, zb) * 0.8f, yb, zb}}, 0.03f, level == 0 ? 6 : 4);
            };
            pillar(g.front().x + 0.03f, g[1].x);
            pillar(g.back().x - 0.03f, g[g.size() - 2].x);
            const float zb = (g[1].x + g[2].x) * 0.5f - 0.1f;  // the pillar between the doors
            pillar(zb, zb);
            // A door mirror just behind the windscreen's foot.
            const float zm = g.front().x + 0.2f, ym = curve(d.deck, zm) + 0.07f;
            b.box({side * (halfWidthAt(d, zm) + 0.07f), ym, zm}, {0.16f, 0.1f, 0.07f});
        }
    }
    if (d.spoiler) {
        const float z = d.length * 0.5f - 0.2f, y = curve(d.deck, z);
        b.box({0, y + 0.2f, z}, {d.width * 0.86f, 0.04f, 0.26f});
        for (float x : {-0.55f, 0.55f}) b.box({x, y + 0.1f, z}, {0.05f, 0.2f, 0.12f});
    }
    b.groundOcclusion(0.0f, 0.9f);
    return b.build();
}

// Tinted glass all round the cabin: a loft from the windscreen to the rear window.
MeshPtr carGlass(const CarDesign& d, int level) {
    MeshBuilder b;
    const auto& g = d.glasshouse;
    if (d.openTop) {
        const float z0 = g.front().x, z1 = g.back().x;
        const float y0 = g.front().y - 0.02f, y1 = g.back().y;
        // A raked windscreen only: a thin curved pane.
        std::vector<MeshBuilder::Ring> rings;
        for (int i = 0; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            const float z = z0 + (z1 - z0) * t, y = y0 + (y1 - y0) * t;
            MeshBuilder::Ring r;
            const float w = halfWidthAt(d, z) * 0.82f;
            for (int k = 0; k < 8; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / 8.0f;
                r.push_back(
                    {w * PortableMath::cos(a), y + 0.012f * PortableMath::sin(a),
                     z - 0.012f * PortableMath::sin(a) + 0.05f * (1 - std::abs(PortableMath::cos(a)))});
            }
            rings.push_back(r);
        }
        b.loft(rings);
        return b.build();
    }
    std::vector<MeshBuilder::Ring> rings;
    const float z0 = g.front().x, z1 = g.back().x;
    const int steps = std::max(level == 0 ? 8 : 3, static_cast<int>((z1 - z0) / (level == 0 ? 0.1f : level == 1 ? 0.25f : 0.5f)));
    for (int i = 0; i <= steps; ++i) {
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(steps);
        const float belt = curve(d.deck, z) - 0.03f;
        rings.push_back(section(z, halfWidthAt(d, z) * 0.91f, belt, std::max(curve(g, z), belt + 0.01f), 5.0f, 0.14f, roundSteps(level, 16)));
    }
    b.loft(rings);
    return b.build();
}

// Seats, a dashboard and a steering wheel, seen through the glass.
MeshPtr carCabin(const CarDesign& d, int level) {
    MeshBuilder b;
    const auto& g = d.glasshouse;
    const float dashZ = g.front().x + 0.25f;
    const float belt = curve(d.deck, dashZ);
    const float floorY = std::max(d.clearance + 0.2f, belt - 0.55f);
    const glm::vec3 leather(0.32f, 0.2f, 0.13f), dark(0.13f, 0.13f, 0.14f);
    const float seatW = d.width * 0.24f;
    b.color(dark).box({0, belt - 0.06f, dashZ}, {d.width * 0.8f, 0.14f, 0.34f});
    b.box({0, floorY, (g.front().x + g.back().x) * 0.5f}, {d.width * 0.8f, 0.04f, g.back().x - g.front().x});
    const float frontZ = dashZ + 0.75f;
    b.color(leather);
    auto seat = [&](float x, float z, float w) {
        b.box({x, floorY + 0.22f, z}, {w, 0.14f, 0.5f});
        b.box({x, floorY + 0.52f, z + 0.27f}, {w, 0.62f, 0.12f},
              PortableMath::angleAxis(0.2f, glm::vec3(1, 0, 0)));
        if (level == 0) b.box({x, floorY + 0.92f, z + 0.33f}, {w * 0.55f, 0.16f, 0.1f});  // headrest
    };
    for (float x : {-0.22f * d.width, 0.22f * d.width}) seat(x, frontZ, seatW);
    if (d.rearSeats && g.back().x - frontZ > 1.0f) seat(0, frontZ + 0.85f, d.width * 0.62f);
    if (level > 0) return b.build();
    // The wheel on the left, tilted toward the driver.
    b.color(dark);
    const glm::vec3 hub(-0.22f * d.width, belt + 0.02f, dashZ + 0.26f);
    std::vector<glm::vec3> rim;
    for (int i = 0; i <= 16; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 16.0f;
        rim.push_back(hub + glm::vec3(0.18f * PortableMath::cos(a), 0.18f * PortableMath::sin(a) * 0.9f,
                                      0.18f * PortableMath::sin(a) * 0.45f));
    }
    b.tube(rim, 0.018f, 6);
    b.tube({hub, hub + glm::vec3(0, -0.1f, -0.25f)}, 0.025f, 6);
    return b.build();
}

// A tyre of radius r and width w around the x axis: sidewalls, a rounded tread.
// Where the rim meets the tyre: fat tyres have tall sidewalls, a bicycle's thin tyre hardly any.
float rimRadius(float r, float w) { return r - std::min(r * 0.36f, w * 1.1f); }

MeshPtr tyreMesh(float r, float w, int level) {
    const float h = w * 0.5f, in = rimRadius(r, w);
    return MeshBuilder()
        .lathe({{in, -h * 0.9f}, {r * 0.86f, -h}, {r * 0.96f, -h * 0.9f}, {r, -h * 0.6f}, {r, h * 0.6f}, {r * 0.96f, h * 0.9f},
                {r * 0.86f, h}, {in, h * 0.9f}},
               glm::vec3(0), glm::vec3(1, 0, 0), roundSteps(level, 20))
        .build();
}

// A rim inside a tyre: a dark well with five (or, for a bicycle, many thin) spokes on each face.
MeshPtr rimMesh(float r, float w, int spokes, float spokeWidth, int level) {
    MeshBuilder b;
    if (level > 0) spokes = 0;  // spokes are a blur across the room
    const float in = rimRadius(r, w), h = w * 0.5f;
    b.color(glm::vec3(0.25f));
    b.lathe({{in, -h * 0.85f}, {in, h * 0.85f}}, glm::vec3(0), glm::vec3(1, 0, 0), roundSteps(level, 16));
    for (float side : {-1.0f, 1.0f}) {
        // A car's rim has a dark well a little inside the face; a bicycle's wheel is open.
        if (spokes <= 8) {
            b.color(glm::vec3(0.12f));
            b.lathe({{in * 0.98f, h * 0.5f}, {0.0f, h * 0.5f}}, glm::vec3(0), glm::vec3(side, 0, 0), roundSteps(level, 14));
        }
        b.color(glm::vec3(1.0f));
        b.lathe({{in * 0.22f, side * h * 0.7f}, {in * 0.22f, side * h * 0.8f}}, glm::vec3(0), glm::vec3(1, 0, 0), roundSteps(level, 10));
        for (int s = 0; s < spokes; ++s) {
            const float a = 2 * kPi * (static_cast<float>(s) + (side > 0 ? 0.5f : 0.0f)) / static_cast<float>(spokes);
            const glm::vec3 dir(0, PortableMath::cos(a), PortableMath::sin(a));
            b.tube({glm::vec3(side * h * 0.75f, 0, 0) + dir * in * 0.2f, glm::vec3(side * h * 0.6f, 0, 0) + dir * in * 0.98f},
                   spokeWidth, level == 0 ? 5 : 3);
        }
    }
    return b.build();
}

// A mesh made at its three levels, each the stand-in of the one before.
template <typename Make>
MeshPtr lods(Make make) {
    auto far = make(2);
    auto coarse = std::make_shared<sr::Mesh>(*make(1));
    coarse->simpler = far;
    auto fine = std::make_shared<sr::Mesh>(*make(0));
    fine->simpler = coarse;
    return fine;
}

template <typename Key, typename Make>
MeshPtr cached(std::map<Key, MeshPtr>& cache, const Key& key, Make make) {
    auto& m = cache[key];
    if (!m) m = make();
    return m;
}

// The mesh `part` repeated at each of `at`, level by level: one draw for a set of like parts.
MeshPtr repeated(const MeshPtr& part, const std::vector<glm::vec3>& at) {
    auto out = std::make_shared<sr::Mesh>();
    for (const glm::vec3& offset : at) {
        const auto base = static_cast<std::uint32_t>(out->vertices.size());
        for (sr::Mesh::Vertex v : part->vertices) {
            v.position += offset;
            out->vertices.push_back(v);
        }
        for (std::uint32_t i : part->indices) out->indices.push_back(base + i);
    }
    if (part->simpler) out->simpler = repeated(part->simpler, at);
    out->partRadius = part->radius();
    return out;
}

// A lamp lens: a flattened ellipsoid of half extents `half`, lofted front to back.
void lens(MeshBuilder& b, glm::vec3 centre, glm::vec3 half, glm::vec3 rgb, int level) {
    // Small and glowing: a few facets read as a smooth lens.
    const int rings = level == 0 ? 4 : level == 1 ? 3 : 2, steps = level == 0 ? 8 : level == 1 ? 6 : 4;
    std::vector<MeshBuilder::Ring> shell;
    for (int i = 0; i <= rings; ++i) {
        const float t = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(rings);
        const float k = std::sqrt(std::max(1.0f - t * t, 0.0f)) * 0.96f + 0.04f;
        MeshBuilder::Ring r = section(centre.z + t * half.z, half.x * k, centre.y - half.y * k, centre.y + half.y * k, 2.0f, 0.0f, steps);
        for (auto& p : r) p.x += centre.x;
        shell.push_back(std::move(r));
    }
    b.color(rgb);
    b.loft(shell);
}

struct Lamp {
    glm::vec3 centre, half, rgb;
};

MeshPtr lampSet(const std::vector<Lamp>& set) {
    float part = 0;
    for (const Lamp& l : set) part = std::max({part, l.half.x, l.half.y, l.half.z});
    return lods([&](int level) {
        MeshBuilder b;
        for (const Lamp& l : set) lens(b, l.centre, l.half, l.rgb, level);
        auto m = std::make_shared<sr::Mesh>(*b.build());
        m->partRadius = part;
        return m;
    });
}

void wheelSet(sr::SceneObject* model, const std::string& style, float r, float w, const std::vector<glm::vec3>& hubs, int spokes,
              float spokeWidth) {
    // Tyres and rims of one design, all four (or two) wheels in one mesh each.
    static std::map<std::string, std::pair<MeshPtr, MeshPtr>> sets;
    auto& set = sets[style];
    if (!set.first) {
        set.first = repeated(lods([&](int l) { return tyreMesh(r, w, l); }), hubs);
        set.second = repeated(lods([&](int l) { return rimMesh(r, w, spokes, spokeWidth, l); }), hubs);
    }
    sr::SceneObject* wheels = node("Wheels", model);
    kit::showMesh(wheels, set.first, tyre());
    kit::showMesh(wheels, set.second, chrome());
}

MeshPtr carTrim(const CarDesign& d, int level) {
    MeshBuilder b;
    const int sides = level == 0 ? 8 : level == 1 ? 5 : 3;
    const float nose = -d.length * 0.5f, tail = d.length * 0.5f;
    const float bumperY = d.clearance + 0.14f;
    for (float end : {-1.0f, 1.0f}) {
        const float z = end < 0 ? nose + 0.12f : tail - 0.12f;
        const float hw = halfWidthAt(d, z);
        b.tube({{-hw * 1.02f, bumperY, z - end * 0.32f}, {-hw * 0.9f, bumperY, z}, {hw * 0.9f, bumperY, z}, {hw * 1.02f, bumperY, z - end * 0.32f}},
               0.075f, sides);
    }
    // The grille between the headlights.
    const float gz = nose + 0.1f, gy = curve(d.deck, gz) - 0.16f;
    b.box({0, gy, gz}, {d.width * 0.42f, 0.14f, 0.12f});
    if (d.bed) {
        // The load bed's dark floor, sunk into the deck behind the cabin.
        const float z0 = d.glasshouse.back().x + 0.12f, z1 = tail - 0.15f;
        b.box({0, curve(d.deck, (z0 + z1) * 0.5f) + 0.005f, (z0 + z1) * 0.5f}, {d.width * 0.84f, 0.02f, z1 - z0});
    }
    if (d.openTop) {
        // Roll hoops behind the seats.
        const float z = d.glasshouse.front().x + 1.2f, y = curve(d.deck, z);
        for (float x : {-0.38f, 0.38f}) {
            std::vector<glm::vec3> hoop;
            for (int i = 0; i <= 8; ++i) {
                const float a = kPi * static_cast<float>(i) / 8.0f;
                hoop.push_back({x + 0.2f * PortableMath::cos(a), y + 0.3f * PortableMath::sin(a), z});
            }
            b.tube(hoop, 0.03f, std::min(sides, 6));
        }
    }
    return b.build();
}

struct CarMeshes {
    MeshPtr body, glass, cabin, trim, lamps;
};

}  // namespace

void VehicleModels::buildCar(sr::SceneObject* model, const Entry& e) {
    static std::map<Style, CarMeshes> cache;
    const CarDesign d = design(e.style);
    CarMeshes& m = cache[e.style];
    if (!m.body)
        m = {lods([&](int l) { return carBody(d, l); }), d.openTop ? carGlass(d, 0) : lods([&](int l) { return carGlass(d, l); }), lods([&](int l) { return carCabin(d, l); }),
             lods([&](int l) { return carTrim(d, l); }), nullptr};

    sr::SceneObject* body = node("Body", model);
    kit::showMesh(body, m.body, bodyPaint(e));
    kit::showMesh(body, m.trim, trim());
    // Lights sit on the nose and the tail, where the deck curve puts the shell's face.
    const float nose = -d.length * 0.5f, tail = d.length * 0.5f;
    const float headY = curve(d.deck, nose + 0.2f) - 0.08f, tailY = curve(d.deck, tail - 0.2f) - 0.08f;
    if (!m.lamps) {
        std::vector<Lamp> set;
        for (float side : {-1.0f, 1.0f}) {
            set.push_back({{side * d.width * 0.32f, headY, nose + 0.1f}, {0.14f, 0.04f, 0.06f}, kHeadlight});
            set.push_back({{side * d.width * 0.34f, tailY, tail - 0.06f}, {0.15f, 0.04f, 0.05f}, kTaillight});
        }
        m.lamps = lampSet(set);
    }
    kit::showMesh(body, m.lamps, lamps(), false);
    sr::SceneObject* cabin = node("Cabin", model);
    kit::showMesh(cabin, m.cabin, interior(), false);
    kit::showMesh(cabin, m.glass, glass(), false);

    const float x = d.width * 0.5f - d.tyreWidth * 0.5f - 0.03f, y = d.wheelRadius;
    wheelSet(model, "car." + std::to_string(static_cast<int>(e.style)), d.wheelRadius, d.tyreWidth,
             {{-x, y, d.frontAxle}, {x, y, d.frontAxle}, {-x, y, d.rearAxle}, {x, y, d.rearAxle}}, 5, 0.028f);
}

void VehicleModels::addSolidBody(sr::SceneObject* model, const Entry& e) {
    if (e.type != VehicleType::Car) return;  // a bike stays within its turntable
    // What the model draws, in its own frame (the mirrors stand out past the body's width).
    const auto drawn = sr::MeshRenderer::boundsUnder(*model);
    if (!drawn) return;
    // The body's middle (the eye) stays a near plane and a little more outside the shell: the
    // box is the shell less what the body's radius adds, so walks that pass a turntable lose
    // as little room as the view allows. The walk keeps the body off the box's upright bounds,
    // and a car turned 45 degrees puts its corner that much nearer: hence the square root.
    constexpr float kEyeClearance = 0.12f;  // the camera's near plane is 0.1 m
    constexpr float kInset = (kBodyRadius - kEyeClearance) / std::numbers::sqrt2_v<float>;
    const glm::vec3 size = glm::max(drawn->max - drawn->min - glm::vec3(2 * kInset, 0, 2 * kInset), glm::vec3(0.1f));
    // The clients' mesh keeps the turntable's carving only (they walk close past the cars); the
    // player's walk map goes round the box.
    kit::solid(model, size, (drawn->min + drawn->max) * 0.5f, /*navObstacle=*/false)->navMark = true;
}

// ---- Bikes ----

namespace {

struct BikeDesign {
    float wheelbase, wheelRadius, tyreWidth, seatHeight;
    bool motor, scooter, fairing;
};

BikeDesign bikeDesign(Style s) {
    switch (s) {
        case Style::Bicycle: return {1.06f, 0.34f, 0.035f, 0.95f, false, false, false};
        case Style::Scooter: return {1.25f, 0.24f, 0.11f, 0.78f, false, true, false};
        case Style::Cruiser: return {1.62f, 0.33f, 0.15f, 0.7f, true, false, false};
        case Style::SportBike: return {1.4f, 0.31f, 0.17f, 0.84f, true, false, true};
        default: return {1.36f, 0.31f, 0.12f, 0.8f, true, false, false};  // street bike
    }
}

// The painted parts: the frame's tubes, a tank, side panels or a scooter's bodywork.
MeshPtr bikeFrame(const BikeDesign& d, int level) {
    MeshBuilder b;
    const int tubeSides = level == 0 ? 8 : level == 1 ? 4 : 3;
    const float half = d.wheelbase * 0.5f, hub = d.wheelRadius;
    const glm::vec3 rear(0, hub, half), head(0, d.seatHeight + 0.02f, -half + 0.22f), headLow(0, d.seatHeight - 0.2f, -half + 0.17f);
    if (d.scooter) {
        // A floorboard between the wheels, the body over the rear wheel, the shield at the front.
        b.box({0, hub * 0.9f, 0.0f}, {0.34f, 0.08f, d.wheelbase * 0.55f});
        std::vector<MeshBuilder::Ring> back;
        for (int i = 0; i <= 8; ++i) {
            const float z = 0.05f + (half + 0.2f) * static_cast<float>(i) / 8.0f;
            const float t = static_cast<float>(i) / 8.0f;
            back.push_back(section(z, 0.2f * (1.0f - 0.4f * t * t), hub * 0.85f, d.seatHeight - 0.05f - 0.15f * t * t, 3.0f, 0.1f, roundSteps(level, 14)));
        }
        b.loft(back);
        std::vector<MeshBuilder::Ring> shield;
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            const float y = hub * 0.85f + (d.seatHeight + 0.15f - hub * 0.85f) * t;
            MeshBuilder::Ring r;
            const int n = roundSteps(level, 12);
            for (int k = 0; k < n; ++k) {
                const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
                r.push_back({0.22f * PortableMath::cos(a) * (1.0f - 0.3f * t), y,
                             -half + 0.3f - 0.12f * t + 0.06f * PortableMath::sin(a)});
            }
            shield.push_back(r);
        }
        // Each ring turns from +X toward +Z: reversed, it turns by the right hand about +Y.
        for (auto& r : shield) std::reverse(r.begin(), r.end());
        b.loft(shield);
        return b.build();
    }
    const glm::vec3 crank(0, hub + (d.motor ? 0.12f : 0.02f), 0.02f), seat(0, d.seatHeight - 0.06f, half * 0.28f);
    const float tube = d.motor ? 0.035f : 0.018f;
    b.tube({crank, seat}, tube, tubeSides);                     // seat tube
    b.tube({seat, head}, tube, tubeSides);                     // top tube
    b.tube({crank, headLow}, tube * 1.15f, tubeSides);          // down tube
    b.tube({headLow, head}, tube * 1.2f, tubeSides);            // head tube
    for (float x : {-0.05f, 0.05f}) {
        b.tube({rear + glm::vec3(x, 0, 0), crank + glm::vec3(x * 0.6f, 0, 0)}, tube * 0.7f, tubeSides);  // chain stays
        b.tube({rear + glm::vec3(x, 0, 0), seat + glm::vec3(x * 0.4f, 0, 0)}, tube * 0.7f, tubeSides);   // seat stays
    }
    if (d.motor) {
        // The tank over the top tube, rounder at the front.
        std::vector<MeshBuilder::Ring> tank;
        const float z0 = head.z + 0.05f, z1 = seat.z - 0.1f;
        for (int i = 0; i <= 10; ++i) {
            const float t = static_cast<float>(i) / 10.0f, z = z0 + (z1 - z0) * t;
            const float y = head.y + (seat.y - head.y) * t;
            const float swell = PortableMath::sin(kPi * (0.15f + 0.85f * t));
            tank.push_back(section(z, 0.05f + 0.14f * swell, y - 0.06f - 0.1f * swell, y + 0.05f + 0.09f * swell, 2.6f, 0.2f, roundSteps(level, 14)));
        }
        b.loft(tank);
        // A tail under the seat.
        std::vector<MeshBuilder::Ring> tail;
        for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f, z = seat.z - 0.1f + (half + 0.1f - seat.z) * t;
            tail.push_back(section(z, 0.14f * (1.0f - 0.6f * t), seat.y - 0.12f + 0.1f * t, seat.y + 0.02f + 0.05f * t, 3.0f, 0.1f, roundSteps(level, 12)));
        }
        b.loft(tail);
    }
    if (d.fairing) {
        // A sports bike's nose: a pointed shell around the head tube.
        std::vector<MeshBuilder::Ring> nose;
        for (int i = 0; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f, z = head.z - 0.32f + 0.55f * t;
            const float s = std::sqrt(t);
            nose.push_back(section(z, 0.05f + 0.2f * s, head.y - 0.42f * s, head.y + 0.1f * s, 2.4f, 0.3f, roundSteps(level, 14)));
        }
        b.loft(nose);
    }
    return b.build();
}

// Chrome and black parts: the fork, the handlebar, the engine and its exhaust.
MeshPtr bikeMetal(const BikeDesign& d, int level) {
    MeshBuilder b;
    const float half = d.wheelbase * 0.5f, hub = d.wheelRadius;
    const glm::vec3 front(0, hub, -half), head(0, d.seatHeight + 0.02f, -half + 0.22f);
    const float fork = d.motor ? 0.032f : 0.014f;
    const int sides = level == 0 ? 8 : level == 1 ? 4 : 3;
    b.color(glm::vec3(1.0f));
    for (float x : {-1.0f, 1.0f}) {
        const float spread = d.tyreWidth * 0.5f + fork + 0.01f;
        b.tube({front + glm::vec3(x * spread, 0, 0), head + glm::vec3(x * spread * 0.6f, -0.05f, 0)}, fork, sides);
    }
    // The handlebar, swept back toward the rider, with grips.
    const float bar = d.scooter ? 0.3f : d.motor ? 0.36f : 0.28f;
    const glm::vec3 top = head + glm::vec3(0, d.scooter ? 0.22f : 0.08f, 0);
    b.tube({top + glm::vec3(-bar, 0.02f, 0.1f), top + glm::vec3(-bar * 0.4f, 0, 0), top + glm::vec3(bar * 0.4f, 0, 0),
            top + glm::vec3(bar, 0.02f, 0.1f)},
           0.014f, sides);
    b.tube({head + glm::vec3(0, -0.05f, 0), top}, 0.02f, sides);
    b.color(glm::vec3(0.1f));
    for (float x : {-1.0f, 1.0f}) b.tube({top + glm::vec3(x * bar * 0.85f, 0.02f, 0.08f), top + glm::vec3(x * bar * 1.05f, 0.02f, 0.11f)}, 0.02f, sides);
    if (d.motor) {
        // The engine block with cooling fins, and the exhaust running back under the seat.
        const glm::vec3 engine(0, hub + 0.14f, -0.02f);
        b.color(glm::vec3(0.32f));
        b.box(engine, {0.28f, 0.3f, 0.4f});
        b.color(glm::vec3(0.55f));
        for (int i = 0; i < 4; ++i) b.box(engine + glm::vec3(0, 0.17f + 0.04f * static_cast<float>(i), -0.05f), {0.3f - 0.02f * static_cast<float>(i), 0.015f, 0.3f});
        b.color(glm::vec3(1.0f));
        b.tube({engine + glm::vec3(0.1f, 0.05f, -0.2f), engine + glm::vec3(0.16f, -0.12f, 0.0f), glm::vec3(0.18f, hub + 0.02f, half * 0.6f),
                glm::vec3(0.18f, hub + 0.12f, half + 0.15f)},
               0.04f, sides);
    }
    if (!d.scooter) {
        // Pedals and cranks on a bicycle, foot pegs on a motorbike.
        const glm::vec3 crank(0, hub + (d.motor ? 0.12f : 0.02f), 0.02f);
        b.color(glm::vec3(0.15f));
        b.tube({crank + glm::vec3(-0.09f, 0.14f, -0.05f), crank + glm::vec3(0.09f, -0.14f, 0.05f)}, 0.012f, sides);
    }
    // Mudguards over both wheels.
    b.color(glm::vec3(0.12f));
    if (d.motor || d.scooter)
        for (float z : {-half, half}) {
            std::vector<glm::vec3> arc;
            const float r = d.wheelRadius + 0.05f;
            for (int i = 0; i <= 8; ++i) {
                const float a = kPi * (0.2f + 0.6f * static_cast<float>(i) / 8.0f);
                arc.push_back({0, hub + r * PortableMath::sin(a), z + r * PortableMath::cos(a)});
            }
            b.tube(arc, d.tyreWidth * 0.55f, sides);
        }
    return b.build();
}

MeshPtr bikeSeat(const BikeDesign& d) {
    MeshBuilder b;
    const float half = d.wheelbase * 0.5f;
    const float z0 = d.scooter ? 0.1f : d.motor ? half * 0.02f : half * 0.2f;
    const float len = d.scooter ? 0.55f : d.motor ? 0.55f : 0.26f;
    std::vector<MeshBuilder::Ring> rings;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f, z = z0 + len * t;
        const float w = d.motor || d.scooter ? 0.14f : 0.03f + 0.06f * t;
        rings.push_back(section(z, w, d.seatHeight - 0.02f,
                                d.seatHeight + 0.05f + 0.02f * PortableMath::sin(kPi * t), 3.0f, 0.15f, 12));
    }
    b.loft(rings);
    return b.build();
}

}  // namespace

void VehicleModels::buildBike(sr::SceneObject* model, const Entry& e) {
    static std::map<Style, CarMeshes> cache;  // body: the frame, trim: the metal parts, cabin: the seat
    const BikeDesign d = bikeDesign(e.style);
    CarMeshes& m = cache[e.style];
    if (!m.body)
        m = {lods([&](int l) { return bikeFrame(d, l); }), nullptr, bikeSeat(d), lods([&](int l) { return bikeMetal(d, l); }), nullptr};
    sr::SceneObject* frame = node("Frame", model);
    kit::showMesh(frame, m.body, bodyPaint(e));
    kit::showMesh(frame, m.trim, chrome());
    const float half = d.wheelbase * 0.5f;
    if (!m.lamps) {
        std::vector<Lamp> set;
        if (d.motor || d.scooter) set.push_back({{0, d.seatHeight - 0.02f, -half + 0.05f}, {0.085f, 0.075f, 0.04f}, kHeadlight});
        set.push_back({{0, d.seatHeight - 0.05f, half + 0.1f}, {0.05f, 0.03f, 0.025f}, kTaillight});
        m.lamps = lampSet(set);
    }
    kit::showMesh(frame, m.lamps, lamps(), false);
    sr::SceneObject* seat = node("Seat", model);
    kit::showMesh(seat, m.cabin, trim());
    wheelSet(model, "bike." + std::to_string(static_cast<int>(e.style)), d.wheelRadius, d.tyreWidth, {{0, d.wheelRadius, -half}, {0, d.wheelRadius, half}}, d.motor || d.scooter ? 5 : 16,
             d.motor || d.scooter ? 0.02f : 0.003f);
}

}  // namespace game
