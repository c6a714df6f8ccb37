#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <map>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace sr::app::desktop {

// Vertex of the primitive meshes.
struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 tint{1, 1, 1, 1};  // colour times the material's, and ambient occlusion
};

// CPU-side triangles of a unit primitive: it fills the box -0.5..0.5 on every axis (a plane is
// flat at y = 0), so a renderer scales it by its size.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData makeBox();
MeshData makePlane();
MeshData makeWedge();
MeshData makeCylinder(int segments);
MeshData makeSphere(int segments, int rings);
// A capsule whose height is `aspect` times its diameter, squeezed into the unit box, so that
// after scaling by (d, aspect*d, d) its caps are round.
MeshData makeCapsule(float aspect, int segments, int rings);

// The meshes on the GPU, one vertex array per primitive (capsules by quantised aspect). The
// per-instance attributes (locations 3..8) are pointed at the instance buffer per batch.
class MeshLibrary {
public:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
    };
    // Attribute locations of the instance data: model matrix columns 3..6, colour 7, extra 8.
    // The corner's tint is location 9.
    static constexpr GLuint kInstanceFirst = 3;
    static constexpr GLuint kTintLocation = 9;
    static constexpr GLuint kInstanceVec4s = 6;
    static constexpr int kQuadKey = 1000;  // below kDetailStride

    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // A key for (primitive, shape, detail): capsules of different aspect need their own mesh,
    // and round shapes have levels of detail (0 = the finest).
    static constexpr int kDetailLevels = 3;
    static constexpr int kDetailStride = 2000;
    static int keyFor(Primitive p, const glm::vec3& size, int detail = 0);
    const Mesh& get(int key);
    // A mesh made in code: uploaded the first time it is asked for, under a key of its own.
    int keyFor(const sr::Mesh& mesh);
    // Meshes made in code that are first uploaded after customMark() are let go by
    // dropCustomSince(mark): a model's portrait is drawn once, from models the world never
    // shows. One the world draws later is uploaded again then.
    int customMark() const { return nextCustomKey_; }
    void dropCustomSince(int mark);
    // A quad in the XY plane, -0.5..0.5, facing -Z (toward a camera that looks along +Z).
    const Mesh& quad() { return get(kQuadKey); }

    // Points the instance attributes of the bound vertex array at `offset` bytes into `buffer`.
    static void bindInstances(GLuint buffer, std::size_t offset);

private:
    Mesh upload(const MeshData& d);
    std::map<int, Mesh> meshes_;
    std::map<std::uint64_t, int> customKeys_;  // by the mesh's serial
    int nextCustomKey_ = kDetailStride * kDetailLevels;
};

}  // namespace sr::app::desktop
