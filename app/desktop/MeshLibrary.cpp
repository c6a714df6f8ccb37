/*
 * Builds the unit-sized meshes behind the engine's primitive shapes, converts custom meshes to the
 * same vertex layout, and keeps them all on the GPU under integer keys. A caller turns a shape or
 * mesh into a key with keyFor, then hands the key to get, which generates and uploads a primitive
 * the first time it is asked for. The generators emit loose triangles through tri; upload welds
 * them and fills the buffers. To draw instances, the mesh's vertex array must be bound before
 * bindInstances is called. Uploading, binding and deleting all need a current GL context.
 */
#include "desktop/MeshLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace sr::app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a triangle wound counter-clockwise around the outward side that its normals give, so
// every mesh culls the same way whatever order the generator produced the corners in.
void tri(MeshData& m, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    // The cross product points to the side from which a, b, c appear counter-clockwise; only its
    // sign against the summed normals matters, so the normals need not be unit length here.
    glm::vec3 geo = glm::cross(b.position - a.position, c.position - a.position);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back(a);
    if (glm::dot(geo, a.normal + b.normal + c.normal) < 0) {
        m.vertices.push_back(c);
        m.vertices.push_back(b);
    } else {
        m.vertices.push_back(b);
        m.vertices.push_back(c);
    }
    // Every triangle gets three vertices of its own, so the indices simply count up; weld finds
    // the shared corners later.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// u and v are full edge vectors, not half extents: with center at the origin and u of length 1,
// the corners lie at -0.5 and +0.5 along u. n is stored as given and also decides the winding in
// tri.
void quadFace(MeshData& m, glm::vec3 n, glm::vec3 u, glm::vec3 v, glm::vec3 center) {
    auto vert = [&](float s, float t) {
        return MeshVertex{center + (s - 0.5f) * u + (t - 0.5f) * v, n, {s, t}};
    };
    MeshVertex a = vert(0, 0), b = vert(1, 0), c = vert(1, 1), d = vert(0, 1);
    tri(m, a, b, c);
    tri(m, a, c, d);
}

// Welds nothing: meshes are small, and flat faces need their own normals anyway.
MeshData lathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // profile: (radius, y) from bottom to top, with outward normals in the (r, y) plane.
    MeshData m;
    // Each pair of neighbouring profile points makes one band of quads, so normals needs as many
    // entries as profile, and fewer than two points give an empty mesh.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            auto vert = [&](std::size_t k, float ang, float u) {
                glm::vec2 p = profile[k], n = normals[k];
                glm::vec3 dir(std::sin(ang), 0, std::cos(ang));
                return MeshVertex{{dir.x * p.x, p.y, dir.z * p.x}, glm::normalize(glm::vec3(dir.x * n.x, n.y, dir.z * n.x)),
                                  {u, static_cast<float>(k) / static_cast<float>(profile.size() - 1)}};
            };
            // The last segment ends at u = 1 while the first starts at 0, so the seam keeps two
            // sets of vertices and a texture does not run backwards across it.
            float u0 = static_cast<float>(s) / static_cast<float>(segments), u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            MeshVertex a = vert(i, a0, u0), b = vert(i, a1, u1), c = vert(i + 1, a1, u1), d = vert(i + 1, a0, u0);
            // On the axis the quad's two corners coincide and one of its triangles has no area, so
            // it is left out. The small threshold is needed because the cosine of a rounded
            // quarter turn is not exactly zero.
            if (profile[i].x > 1e-6f) tri(m, a, b, c);
            if (profile[i + 1].x > 1e-6f) tri(m, a, c, d);
        }
    }
    return m;
}

}  // namespace

MeshData makeBox() {
    MeshData m;
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Six separate faces keep the edges hard: 36 loose vertices weld down to 24, four per face,
    // because corners with different normals stay apart.
    quadFace(m, X, Y, Z, X * 0.5f);
    quadFace(m, -X, Z, Y, -X * 0.5f);
    quadFace(m, Y, Z, X, Y * 0.5f);
    quadFace(m, -Y, X, Z, -Y * 0.5f);
    quadFace(m, Z, X, Y, Z * 0.5f);
    quadFace(m, -Z, Y, X, -Z * 0.5f);
    return m;
}

MeshData makePlane() {
    // Two-sided: a plane also serves as a sign or a thin panel seen from behind.
    MeshData m;
    quadFace(m, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0});
    quadFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0});
    return m;
}

MeshData makeWedge() {
    MeshData m;
    const glm::vec3 Y(0, 1, 0), Z(0, 0, 1), X(1, 0, 0);
    quadFace(m, -Y, X, Z, -Y * 0.5f);  // floor
    quadFace(m, -Z, Y, X, -Z * 0.5f);  // the tall back
    // The slope falls from the top back edge to the bottom front edge, one unit down for one unit
    // forward, hence equal y and z parts in its normal.
    glm::vec3 n = glm::normalize(glm::vec3(0, 1, 1));
    MeshVertex a{{-0.5f, 0.5f, -0.5f}, n, {0, 0}}, b{{0.5f, 0.5f, -0.5f}, n, {1, 0}};
    MeshVertex c{{0.5f, -0.5f, 0.5f}, n, {1, 1}}, d{{-0.5f, -0.5f, 0.5f}, n, {0, 1}};
    tri(m, a, b, c);
    tri(m, a, c, d);
    for (float sx : {-0.5f, 0.5f}) {
        glm::vec3 sn(sx * 2, 0, 0);
        // Both sides list their corners in the same order, which is counter-clockwise only for the
        // +x side; tri swaps two corners for the -x side.
        tri(m, {{sx, -0.5f, -0.5f}, sn, {0, 0}}, {{sx, 0.5f, -0.5f}, sn, {0, 1}}, {{sx, -0.5f, 0.5f}, sn, {1, 0}});
    }
    return m;
}

MeshData makeCylinder(int segments) {
    // The wall's normals are horizontal and the caps below add their own rim vertices, so the rim
    // stays a sharp edge under lighting.
    MeshData m = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, segments);
    for (float y : {-0.5f, 0.5f}) {
        glm::vec3 n(0, y * 2, 0);
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            MeshVertex c{{0, y, 0}, n, {0.5f, 0.5f}};
            MeshVertex p0{{0.5f * std::sin(a0), y, 0.5f * std::cos(a0)}, n, {0.5f + 0.5f * std::sin(a0), 0.5f + 0.5f * std::cos(a0)}};
            MeshVertex p1{{0.5f * std::sin(a1), y, 0.5f * std::cos(a1)}, n, {0.5f + 0.5f * std::sin(a1), 0.5f + 0.5f * std::cos(a1)}};
            tri(m, c, p0, p1);
        }
    }
    return m;
}

MeshData makeSphere(int segments, int rings) {
    std::vector<glm::vec2> prof, nor;
    for (int r = 0; r <= rings; ++r) {
        float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec2 n(std::cos(phi), std::sin(phi));
        // On a sphere around the origin the normal is also the direction to the point, so one
        // vector scaled by the radius 0.5 serves for both.
        prof.push_back(n * 0.5f);
        nor.push_back(n);
    }
    return lathe(prof, nor, segments);
}

MeshData makeCapsule(float aspect, int segments, int rings) {
    // Below 1 the straight part would have a negative length and the caps would overlap.
    aspect = std::max(aspect, 1.0f);
    const float half = (aspect - 1.0f) * 0.5f;  // half the straight part, for diameter 1
    std::vector<glm::vec2> prof, nor;
    for (int r = 0; r <= rings; ++r) {  // bottom cap
        float phi = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec2 n(std::cos(phi), std::sin(phi));
        prof.push_back(glm::vec2(0, -half) + n * 0.5f);
        nor.push_back(n);
    }
    // The bottom cap ends at y = -half and this one starts at +half, both at full radius, so the
    // band lathe puts between them is the straight side. At aspect 1 that band has practically no
    // height and the shape is a sphere.
    for (int r = 0; r <= rings; ++r) {  // top cap
        float phi = (kPi / 2) * static_cast<float>(r) / static_cast<float>(rings);
        glm::vec2 n(std::cos(phi), std::sin(phi));
        prof.push_back(glm::vec2(0, half) + n * 0.5f);
        nor.push_back(n);
    }
    MeshData m = lathe(prof, nor, segments);
    // Into the unit box: y shrinks by the aspect; normals take the inverse transpose.
    for (auto& v : m.vertices) {
        // Aspect 2 gives half = 0.5 and a profile from -1 to 1, which becomes -0.5 to 0.5. The
        // caps are flattened here and turn round again once the shape is stretched to its real
        // proportions.
        v.position.y /= aspect;
        v.normal = glm::normalize(glm::vec3(v.normal.x, v.normal.y * aspect, v.normal.z));
    }
    return m;
}

MeshLibrary::~MeshLibrary() {
    for (auto& [k, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ebo);
    }
}

// The key is a base number plus the detail level times kDetailStride, and get takes it apart by
// division. The stride must therefore exceed the largest base, 300 for a capsule, and plain
// primitive values must stay below 100.
int MeshLibrary::keyFor(Primitive p, const glm::vec3& size, int detail) {
    detail = std::clamp(detail, 0, kDetailLevels - 1);
    const int lod = detail * kDetailStride;
    // Flat-sided shapes look the same at every level, so they share one mesh whatever the detail.
    if (p == Primitive::Box || p == Primitive::Plane || p == Primitive::Wedge) return static_cast<int>(p);
    if (p != Primitive::Capsule) return static_cast<int>(p) + lod;
    float d = std::max(std::max(size.x, size.z), 1e-4f);
    // Proportions are rounded to tenths so that similar capsules share a mesh: size (1, 3, 1)
    // gives 30 and base 130, which get turns back into aspect 3. The floor on d avoids dividing by
    // zero.
    int tenths = static_cast<int>(std::lround(std::clamp(size.y / d, 1.0f, 20.0f) * 10.0f));
    return 100 + tenths + lod;
}

const MeshLibrary::Mesh& MeshLibrary::get(int key) {
    auto it = meshes_.find(key);
    // Custom keys have to be found here, since the decoding below suits primitive keys only. The
    // returned reference lasts until the entry is erased, for instance by dropCustomSince.
    if (it != meshes_.end()) return it->second;
    MeshData d;
    if (key == kQuadKey) {
        quadFace(d, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0});
    } else {
        // Round shapes come in three levels of detail; far away a few facets look the same.
        const int detail = key / kDetailStride;
        const int base = key % kDetailStride;
        static constexpr int kRound[kDetailLevels] = {18, 10, 6};
        static constexpr int kRings[kDetailLevels] = {10, 6, 4};
        const int segs = kRound[detail], rings = kRings[detail];
        if (base >= 100) {
            // Each cap covers half a sphere and takes half the rings: 5, 3 and 2 for the three
            // levels.
            d = makeCapsule(static_cast<float>(base - 100) / 10.0f, segs, std::max(2, rings / 2));
        } else {
            switch (static_cast<Primitive>(base)) {
                case Primitive::Box: d = makeBox(); break;
                case Primitive::Cylinder: d = makeCylinder(segs); break;
                case Primitive::Sphere: d = makeSphere(segs, rings); break;
                case Primitive::Capsule: d = makeCapsule(2.0f, segs, std::max(2, rings / 2)); break;
                case Primitive::Plane: d = makePlane(); break;
                case Primitive::Wedge: d = makeWedge(); break;
                case Primitive::Custom: break;  // uploaded by keyFor(mesh)
            }
        }
    }
    return meshes_.emplace(key, upload(d)).first->second;
}

int MeshLibrary::keyFor(const sr::Mesh& mesh) {
    // The serial alone identifies a mesh, so vertices changed under the same serial are not
    // uploaded again. For a known serial the emplace changes nothing and no key is used up.
    auto [it, fresh] = customKeys_.emplace(mesh.serial(), nextCustomKey_);
    if (!fresh) return it->second;
    ++nextCustomKey_;
    MeshData d;
    d.vertices.reserve(mesh.vertices.size());
    for (const auto& v : mesh.vertices)
        d.vertices.push_back({v.position, v.normal, {0, 0}, glm::vec4(v.color, v.occlusion)});
    // Indices are taken over as they are, without the winding correction in tri, so the mesh must
    // already be wound counter-clockwise seen from outside.
    d.indices = mesh.indices;
    meshes_.emplace(it->second, upload(d));
    return it->second;
}

void MeshLibrary::dropCustomSince(int mark) {
    // Relies on meshes_ being ordered by key: everything from mark upwards goes, so primitive keys
    // must lie below mark to survive.
    for (auto it = meshes_.lower_bound(mark); it != meshes_.end(); it = meshes_.erase(it)) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ebo);
    }
    // Both maps have to be trimmed together; a serial left behind would make keyFor return a key
    // whose mesh is gone.
    std::erase_if(customKeys_, [mark](const auto& kv) { return kv.second >= mark; });
}

// Shares corners that are the same vertex, so the vertex shader runs once per corner.
MeshData weld(const MeshData& in) {
    MeshData out;
    // The key holds position, normal, texture coordinates and tint, compared exactly, so corners
    // that differ in any of them stay separate and hard edges survive. Triangle order is
    // unchanged, and vertices that no index uses are dropped.
    std::map<std::tuple<float, float, float, float, float, float, float, float, float, float, float, float>, std::uint32_t> seen;
    for (std::uint32_t i : in.indices) {
        const MeshVertex& v = in.vertices[i];
        auto key = std::make_tuple(v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.uv.x, v.uv.y,
                                   v.tint.r, v.tint.g, v.tint.b, v.tint.a);
        auto [it, fresh] = seen.emplace(key, static_cast<std::uint32_t>(out.vertices.size()));
        if (fresh) out.vertices.push_back(v);
        out.indices.push_back(it->second);
    }
    return out;
}

MeshLibrary::Mesh MeshLibrary::upload(const MeshData& raw) {
    const MeshData d = weld(raw);
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    // Bound first because the vertex array records the index buffer binding and the attribute
    // setup that follow.
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kTintLocation);
    glVertexAttribPointer(kTintLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, tint)));
    // These attributes advance once per instance instead of once per vertex. They get no data
    // source here; bindInstances must supply one before an instanced draw.
    for (GLuint i = 0; i < kInstanceVec4s; ++i) {
        glEnableVertexAttribArray(kInstanceFirst + i);
        glVertexAttribDivisor(kInstanceFirst + i, 1);
    }
    // Unbinding keeps later buffer and attribute calls from changing this mesh's recorded state.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(d.indices.size());
    return m;
}

void MeshLibrary::bindInstances(GLuint buffer, std::size_t offset) {
    // The attribute pointers capture whichever array buffer is bound, so this has to come before
    // them. They are written into the currently bound vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Instances are tightly packed vec4s of 16 bytes. offset is in bytes and selects the first
    // instance, so one buffer can hold several batches; from offset 0, the third vec4 is read at
    // byte 32.
    constexpr GLsizei stride = static_cast<GLsizei>(kInstanceVec4s * 4 * sizeof(float));
    for (GLuint i = 0; i < kInstanceVec4s; ++i)
        glVertexAttribPointer(kInstanceFirst + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + i * 4 * sizeof(float)));
}

}  // namespace sr::app::desktop
