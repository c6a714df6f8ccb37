#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

#include "engine/render/Mesh.h"

namespace sr {

// Builds a Mesh from parts: lofts through cross-section rings, lathed profiles, tubes along a
// path, boxes. Each part gets its own normals (smooth across the part's shared corners, sharp
// where parts meet) and the colour set when it was added.
class MeshBuilder {
public:
    using Ring = std::vector<glm::vec3>;

    // The colour of the corners added from now on.
    MeshBuilder& color(glm::vec3 c) {
        color_ = c;
        return *this;
    }

    // Joins closed rings of equal size in order, each to the next; the first and last ring are
    // closed with a fan around their centre when asked. Rings turn by the right-hand rule about
    // the loft's direction (from the first ring toward the last), so the shell faces outward.
    MeshBuilder& loft(const std::vector<Ring>& rings, bool capStart = true, bool capEnd = true);

    // Turns a profile of (radius, height) points, from one end to the other, around the axis
    // through `base` along `axis`. The profile's outward side is toward larger radius.
    MeshBuilder& lathe(const std::vector<glm::vec2>& profile, glm::vec3 base, glm::vec3 axis, int segments);

    // A round tube of `radius` through the points of `path` (open ends capped).
    MeshBuilder& tube(const std::vector<glm::vec3>& path, float radius, int segments = 8);

    // A flat quad through four corners in order, facing where cross(b - a, c - a) points, with
    // an ambient occlusion factor per corner (baked shade that the renderer blends across it).
    MeshBuilder& quad(const glm::vec3 (&corners)[4], const float (&occlusion)[4]);

    // A box with flat faces, turned by `rotation` about its centre.
    MeshBuilder& box(glm::vec3 centre, glm::vec3 size, glm::quat rotation = glm::quat(1, 0, 0, 0));

    // Darkens the ambient light of corners near the floor at `floorY` and of corners that face
    // it: a per-corner stand-in for the light a vehicle's underside and wheel arches do not get.
    MeshBuilder& groundOcclusion(float floorY, float reach);

    std::size_t vertexCount() const { return mesh_.vertices.size(); }
    // The mesh; `simpler` is drawn instead where it is small on screen.
    MeshPtr build(MeshPtr simpler = nullptr) const {
        auto m = std::make_shared<Mesh>(mesh_);
        m->simpler = std::move(simpler);
        return m;
    }

private:
    // Appends a part: its normals are smoothed over its own shared corners.
    void append(Mesh part);

    Mesh mesh_;
    glm::vec3 color_{1};
};

}  // namespace sr
