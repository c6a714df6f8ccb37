/*
 * Gives meshes their identity, extents and smooth normals. Both constructors draw a fresh serial
 * from one shared counter, while assignment copies the shape and leaves the target's serial alone.
 * The box corners are scanned anew on each call, but the radius is kept after the first.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace sr {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

Mesh::Mesh() : serial_(nextSerial.fetch_add(1)) {}

// radius_ is not copied and starts at -1, so the copy measures its own corners.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), simpler(other.simpler), partRadius(other.partRadius), serial_(nextSerial.fetch_add(1)) {}

Mesh& Mesh::operator=(const Mesh& other) {
    vertices = other.vertices;
    indices = other.indices;
    simpler = other.simpler;
    partRadius = other.partRadius;
    return *this;
}

float Mesh::radius() const {
    // Negative means not measured yet; an empty mesh stores 0.
    if (radius_ >= 0) return radius_;
    float r2 = 0;
    // Squared lengths are compared, leaving one root: (3, 4, 0) gives 25, then 5.
    for (const auto& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    radius_ = std::sqrt(r2);
    return radius_;
}

glm::vec3 Mesh::boundsMin() const {
    if (vertices.empty()) return glm::vec3(0);
    glm::vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return glm::vec3(0);
    glm::vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

void Mesh::smoothNormals() {
    std::vector<glm::vec3> sum(vertices.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The cross product's length is twice the area: big faces weigh more.
        const glm::vec3 n = glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
        sum[a] += n;
        sum[b] += n;
        sum[c] += n;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float len = glm::length(sum[i]);
        // A corner without any face area keeps its old normal, which avoids dividing by zero.
        if (len > 1e-12f) vertices[i].normal = sum[i] / len;
    }
}

}  // namespace sr
