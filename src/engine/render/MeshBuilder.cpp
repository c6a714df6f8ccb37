/*
 * Generates triangle parts and collects them in one mesh. lathe() and tube() only compute rings
 * and hand them to loft(), while loft(), quad() and box() build small local meshes and pass them
 * to append(), which smooths, colours and merges each one. Whether an edge looks round or sharp
 * therefore depends on which corners share an index within one append() call. groundOcclusion()
 * adds nothing: it reworks the corners collected so far, so it belongs after the parts it should
 * shade.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace sr {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Two unit vectors across `axis`.
void across(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // The helper must not be nearly parallel to the axis, or the cross product shrinks to nothing
    // and cannot be normalised; steep axes therefore switch from Y to X.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

void addTri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }

}  // namespace

void MeshBuilder::append(Mesh part) {
    part.smoothNormals();
    // Taken before any corner is added, since the part's indices count from zero: with 8 corners
    // already here, index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (auto& v : part.vertices) {
        v.color = color_;
        mesh_.vertices.push_back(v);
    }
    for (auto i : part.indices) mesh_.indices.push_back(base + i);
}

MeshBuilder& MeshBuilder::loft(const std::vector<Ring>& rings, bool capStart, bool capEnd) {
    if (rings.size() < 2 || rings.front().size() < 3) return *this;
    const std::size_t n = rings.front().size();
    Mesh m;
    for (const auto& ring : rings)
        for (const auto& p : ring) m.vertices.push_back({p});
    // Corners lie ring after ring, so each ring must be as long as the first. i wraps at n: with n
    // = 8, at(1, 8) is 8, the first corner of ring 1, which closes the shell without a doubled
    // seam.
    auto at = [&](std::size_t r, std::size_t i) { return static_cast<std::uint32_t>(r * n + i % n); };
    // Rings that turn by the right-hand rule about the loft's direction: (next corner, next ring)
    // faces outward.
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (std::size_t i = 0; i < n; ++i) {
            addTri(m, at(r, i), at(r + 1, i + 1), at(r + 1, i));
            addTri(m, at(r, i), at(r, i + 1), at(r + 1, i + 1));
        }
    append(std::move(m));
    // Caps are flat parts of their own, so the shell's edge stays crisp.
    auto cap = [&](const Ring& ring, bool start) {
        Mesh c;
        glm::vec3 centre(0);
        for (const auto& p : ring) centre += p;
        centre /= static_cast<float>(ring.size());
        // Corner 0 is the centre and the rim follows from 1. The start cap faces against the
        // loft's direction, so its triangles run the other way round.
        c.vertices.push_back({centre});
        for (const auto& p : ring) c.vertices.push_back({p});
        for (std::size_t i = 0; i < n; ++i) {
            const auto a = static_cast<std::uint32_t>(1 + i), b = static_cast<std::uint32_t>(1 + (i + 1) % n);
            if (start)
                addTri(c, 0, b, a);
            else
                addTri(c, 0, a, b);
        }
        append(std::move(c));
    };
    if (capStart) cap(rings.front(), true);
    if (capEnd) cap(rings.back(), false);
    return *this;
}

MeshBuilder& MeshBuilder::lathe(const std::vector<glm::vec2>& profile, glm::vec3 base, glm::vec3 axis, int segments) {
    if (profile.size() < 2 || segments < 3) return *this;
    axis = glm::normalize(axis);
    glm::vec3 u, v;
    across(axis, u, v);
    std::vector<Ring> rings;
    for (const auto& p : profile) {
        Ring ring;
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            ring.push_back(base + axis * p.y + (u * PortableMath::cos(a) + v * PortableMath::sin(a)) * p.x);
        }
        rings.push_back(std::move(ring));
    }
    // u, v, axis is right-handed, so the rings turn counter-clockwise seen along the axis.
    return loft(rings, false, false);
}

MeshBuilder& MeshBuilder::tube(const std::vector<glm::vec3>& path, float radius, int segments) {
    if (path.size() < 2) return *this;
    std::vector<Ring> rings;
    glm::vec3 u, v;
    across(glm::normalize(path[1] - path[0]), u, v);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Neighbouring points must differ and the path must not turn straight back, since either
        // leaves a zero vector to normalise. An end point has one piece only, so in and out are
        // equal there and the ring stands square to it.
        const glm::vec3 in = i > 0 ? glm::normalize(path[i] - path[i - 1]) : glm::normalize(path[1] - path[0]);
        const glm::vec3 out = i + 1 < path.size() ? glm::normalize(path[i + 1] - path[i]) : in;
        const glm::vec3 dir = glm::normalize(in + out);
        // Carry the frame along the bend, so the tube does not twist.
        u = glm::normalize(u - dir * glm::dot(u, dir));
        v = glm::cross(dir, u);
        // A joint's ring lies in the plane halfway between the two pieces, stretched along the
        // bend so that both pieces keep their full radius (a mitre).
        glm::vec3 bend = out - in;
        bend -= dir * glm::dot(bend, dir);
        const float bendLen = glm::length(bend);
        // dot(in, dir) is the cosine of half the bend: a right angle gives 0.707, so the ring
        // grows by 0.414 along the bend. The 0.2 floor caps the ring at five times its radius on
        // sharp turns.
        const float stretch = 1.0f / std::max(glm::dot(in, dir), 0.2f) - 1.0f;
        Ring ring;
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 o = (u * PortableMath::cos(a) + v * PortableMath::sin(a)) * radius;
            if (bendLen > 1e-6f) {
                const glm::vec3 bn = bend / bendLen;
                o += bn * (glm::dot(o, bn) * stretch);
            }
            ring.push_back(path[i] + o);
        }
        rings.push_back(std::move(ring));
    }
    return loft(rings, true, true);
}

MeshBuilder& MeshBuilder::quad(const glm::vec3 (&corners)[4], const float (&occlusion)[4]) {
    Mesh q;
    for (int i = 0; i < 4; ++i) q.vertices.push_back({corners[i]});
    addTri(q, 0, 1, 2);
    addTri(q, 0, 2, 3);
    const auto base = mesh_.vertices.size();
    append(std::move(q));
    for (int i = 0; i < 4; ++i) mesh_.vertices[base + static_cast<std::size_t>(i)].occlusion = occlusion[i];
    return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 centre, glm::vec3 size, glm::quat rotation) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1)};
    for (int a = 0; a < 3; ++a)
        for (float sgn : {-1.0f, 1.0f}) {
            const glm::vec3 n = axes[a] * sgn;
            const glm::vec3 s = axes[(a + 1) % 3] * h[(a + 1) % 3], t = axes[(a + 2) % 3] * h[(a + 2) % 3];
            const glm::vec3 c = centre + n * h[a];
            // Each face is a mesh of its own with four corners; sharing the box's eight corners
            // would let append() smooth the edges round.
            Mesh f;
            for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
                f.vertices.push_back({c + s * k.x + t * k.y});
            // s x t is along +axis: keep that order on the positive face, reverse it on the other.
            if (sgn > 0) {
                addTri(f, 0, 1, 2);
                addTri(f, 0, 2, 3);
            } else {
                addTri(f, 0, 2, 1);
                addTri(f, 0, 3, 2);
            }
            append(std::move(f));
        }
    return *this;
}

MeshBuilder& MeshBuilder::groundOcclusion(float floorY, float reach) {
    for (auto& v : mesh_.vertices) {
        const float height = std::clamp((v.position.y - floorY) / std::max(reach, 1e-4f), 0.0f, 1.0f);
        const float facing = std::clamp(-v.normal.y, 0.0f, 1.0f);  // facing the floor
        // Height scales the light from 0.45 at the floor to 1 at reach, and facing straight down
        // takes off another 45%: 0.45 * 0.55 = 0.2475 for an underside on the floor. min() keeps
        // darker shade already there, so a repeated call does not darken twice.
        v.occlusion = std::min(v.occlusion, (0.45f + 0.55f * height) * (1.0f - 0.45f * facing));
    }
    return *this;
}

}  // namespace sr
