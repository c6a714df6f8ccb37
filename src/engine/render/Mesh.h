#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace sr {

// Triangles made in code (lofted shells, lathed wheels, tubes), shared by every renderer that
// shows them: forty ramps showing the same car draw one mesh forty times.
// Each corner carries a colour that multiplies the material's, and an ambient occlusion factor
// (1 = open, 0 = fully enclosed) that darkens only the light from the sky and the room.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0};
        glm::vec3 normal{0, 1, 0};
        glm::vec3 color{1};
        float occlusion = 1.0f;
    };

    Mesh();
    // A copy is another mesh: it takes a serial of its own.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, cross(b - a, c - a) pointing outward
    // The same shape with fewer triangles, drawn instead when it is small on screen (may have
    // one of its own).
    std::shared_ptr<const Mesh> simpler;
    // For a mesh of many small like parts (a set of wheels, a car's lamps): the radius of one
    // part, which is what decides how fine it must be drawn. 0: the mesh is one part.
    float partRadius = 0.0f;

    // A number no other mesh of the run has: front ends key their uploaded copies on it.
    std::uint64_t serial() const { return serial_; }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // The largest distance of a corner from the local origin (for culling). Worked out on the
    // first call and kept: renderers ask every frame. Change no corner after that.
    float radius() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Replaces every normal with the area-weighted mean of the faces that share its corner,
    // where corners are shared by index. Seams that should stay sharp keep separate corners.
    void smoothNormals();

private:
    std::uint64_t serial_;
    mutable float radius_ = -1.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace sr
