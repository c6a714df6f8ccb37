#include "game/scenes/world/RampSpot.h"

#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/kit/SceneKit.h"
#include "game/scenes/world/RampTemplate.h"
#include "game/scenes/world/ShowroomBuilder.h"

namespace game {

using sr::PortableMath;
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Ramp-local layout: the can hangs behind the turntable's middle (ramps face -Z), clear of the
// instruction arrows over the middle and of the labels in front.
constexpr float kCeiling = kWallHeight;
const glm::vec3 kPivot(0, 4.35f, 1.45f);
constexpr float kTopY = kRampHeight + 0.02f;  // the turntable's top face
const glm::vec3 kAim(0, kTopY, -0.1f);
const glm::vec3 kHousing(0.08f, 0.08f, 0.09f);

// Appends a flat disc of rings: `rings` radii from the middle out, each with its colour.
void disc(sr::Mesh& m, glm::vec3 centre, const float* radii, const glm::vec3* colors, int rings, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({centre, {0, 1, 0}, colors[0]});
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back(
                {centre + glm::vec3(PortableMath::cos(a), 0, -PortableMath::sin(a)) * radii[r],
                 {0, 1, 0},
                 colors[r]});
        }
    auto at = [&](int r, int s) { return r == 0 ? base : base + 1 + static_cast<std::uint32_t>((r - 1) * segments + s % segments); };
    // Counter-clockwise seen from above (x toward -z): cross(b - a, c - a) points up.
    for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {at(0, 0), at(1, s), at(1, s + 1)});
    for (int r = 1; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
}

std::vector<glm::vec3> circle(glm::vec3 centre, glm::vec3 axis, float radius, int segments) {
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis)), v = glm::cross(axis, u);
    std::vector<glm::vec3> ring;
    for (int s = 0; s < segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        ring.push_back(centre + (u * PortableMath::cos(a) + v * PortableMath::sin(a)) * radius);
    }
    return ring;
}

glm::vec3 aimAxis() { return glm::normalize(kAim - kPivot); }

// The stem from the ceiling, the can (its mouth left open for the lens), then the
// pool on the turntable's top. `segments` sets how round the can and the pool are.
sr::Mesh bodyMesh(int segments) {
    const glm::vec3 axis = aimAxis();
    sr::MeshBuilder b;
    b.color(kHousing);
    b.box(glm::vec3(kPivot.x, (kCeiling + kPivot.y) * 0.5f, kPivot.z), glm::vec3(0.035f, kCeiling - kPivot.y, 0.035f));
    const glm::vec3 back = kPivot - axis * 0.18f, front = kPivot + axis * 0.26f;
    b.loft({circle(back, axis, 0.13f, segments), circle(front, axis, 0.17f, segments)}, true, false);
    sr::Mesh m(*b.build());
    // Bright in the middle, the top's own colour at the rim (just inside the top's edge).
    const float radii[] = {0.0f, 1.1f, 1.62f};
    const glm::vec3 bright(1.6f, 1.55f, 1.4f);
    const glm::vec3 colors[] = {bright, glm::mix(kRampTopColor, bright, 0.85f), kRampTopColor};
    disc(m, glm::vec3(0, kTopY + 0.003f, 0), radii, colors, 3, segments * 3 / 2);
    return m;
}

// The lens: a flat fan across the can's mouth, facing along the aim.
sr::MeshPtr lensMesh(int segments) {
    const glm::vec3 axis = aimAxis();
    const glm::vec3 mouth = kPivot + axis * 0.25f;
    sr::Mesh m;
    m.vertices.push_back({mouth, axis});
    for (const glm::vec3& p : circle(mouth, axis, 0.15f, segments)) m.vertices.push_back({p, axis});
    // The circle turns counter-clockwise about the axis, so (centre, i, i + 1) faces along it.
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {0u, static_cast<std::uint32_t>(1 + s), static_cast<std::uint32_t>(1 + (s + 1) % segments)});
    return std::make_shared<sr::Mesh>(m);
}

}  // namespace

void RampSpot::build(sr::SceneObject* ramp) {
    // Built once: every ramp shows the same two meshes.
    static const sr::MeshPtr body = [] {
        sr::Mesh near = bodyMesh(8);
        near.simpler = std::make_shared<sr::Mesh>(bodyMesh(6));
        return std::make_shared<sr::Mesh>(near);
    }();
    static const sr::MeshPtr lens = lensMesh(8);
    sr::SceneObject* spot = kit::node("Spot", ramp);
    kit::showMesh(spot, body, kit::paint("ramp.spot", glm::vec3(1)), false);
    auto glow = kit::paint("ramp.spot.lens", glm::vec3(1.0f, 0.96f, 0.86f));
    glow->emission = glm::vec3(1.0f, 0.95f, 0.82f);
    glow->emissionStrength = 1.3f;
    kit::showMesh(spot, lens, glow, false);
}

}  // namespace game
