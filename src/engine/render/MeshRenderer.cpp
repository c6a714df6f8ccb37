/*
 * Measures the box around a subtree by carrying eight box corners per renderer into the root's
 * frame.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace sr {

std::optional<MeshRenderer::Bounds> MeshRenderer::boundsUnder(const SceneObject& root) {
    std::optional<Bounds> out;
    const glm::mat4 toRoot = root.transform().worldToLocal();
    for (const MeshRenderer* r : root.getAllInChildren<MeshRenderer>(/*includeInactive=*/true)) {
        // A primitive spans -0.5..0.5 of its size; a built mesh its own bounds, scaled by it.
        glm::vec3 a(-0.5f), b(0.5f);
        if (r->primitive == Primitive::Custom && r->mesh) a = r->mesh->boundsMin(), b = r->mesh->boundsMax();
        const glm::mat4 m = toRoot * r->transform().localToWorld();
        for (int k = 0; k < 8; ++k) {
            // The bits of k pick the low or high side per axis: k = 5 gives b.x, a.y, b.z. All
            // eight are needed because a rotation can make any of them the extreme one.
            const glm::vec3 corner(k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z);
            const glm::vec3 p(m * glm::vec4(r->center + corner * r->size, 1));
            // Starting from the first point keeps root's origin from being counted in.
            if (!out) out = Bounds{p, p};
            out->min = glm::min(out->min, p);
            out->max = glm::max(out->max, p);
        }
    }
    return out;
}

}  // namespace sr
