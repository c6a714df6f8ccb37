#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace sr {

enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane, Wedge, Custom };

// A primitive shape drawn at the object's transform. Several materials draw the shape once each,
// in order (a highlight material appended last draws over the base).
// Wedge: a ramp, full height at -Z sloping to nothing at +Z. Plane: flat in XZ, size.y ignored.
// Custom: the triangles of `mesh`, scaled by size (1: as built).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Primitive p, glm::vec3 s, MaterialPtr m) : primitive(p), size(s) {
        if (m) materials.push_back(std::move(m));
    }

    Primitive primitive = Primitive::Box;
    glm::vec3 size{1, 1, 1};    // local extent before the transform's scale
    glm::vec3 center{0, 0, 0};  // local offset of the shape
    std::vector<MaterialPtr> materials;
    MeshPtr mesh;  // for Primitive::Custom
    bool castShadows = true;
    // Drawn only into the sun's shadow: a plain stand-in for a figure of many moving parts,
    // whose own parts then cast nothing.
    bool shadowOnly = false;

    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
    bool visible() const { return isShown(); }

    // The box around everything drawn under `root` (its own renderers and its children's,
    // shown or not), in `root`'s own frame, so it turns with it; nullopt when nothing is drawn.
    struct Bounds {
        glm::vec3 min, max;
    };
    static std::optional<Bounds> boundsUnder(const SceneObject& root);
    bool wantsFrame() const override { return false; }
};

}  // namespace sr
