/*
 * Turns a volume's local centre and size into an oriented box through its object's transform, and
 * answers point, overlap and bounds questions about such boxes. The box is built anew on each
 * request, so it follows the object's current pose. Showing, hiding and destroying a volume drive
 * its registration, with world_ telling whether there is one to undo.
 */
#include "engine/physics/Volume.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace sr {

namespace {
// Sums how far each rotated half edge reaches along the world axes. Half extents (1, 1, 1) turned
// 45 degrees about y give about (1.41, 1, 1.41).
glm::vec3 boundsHalf(const WorldBox& b) {
    glm::mat3 m = glm::mat3_cast(b.rotation);
    glm::vec3 h(0);
    for (int i = 0; i < 3; ++i) h += glm::abs(m[i]) * b.half[i];
    return h;
}
}  // namespace

glm::vec3 WorldBox::boundsMin() const { return center - boundsHalf(*this); }
glm::vec3 WorldBox::boundsMax() const { return center + boundsHalf(*this); }

bool WorldBox::contains(const glm::vec3& p) const {
    // The conjugate undoes the rotation only for a unit quaternion.
    glm::vec3 local = glm::conjugate(rotation) * (p - center);
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

bool WorldBox::overlaps(const WorldBox& o) const {
    // Separating axes of two boxes: 3 + 3 face normals and 9 edge cross products.
    const glm::mat3 A = glm::mat3_cast(rotation), B = glm::mat3_cast(o.rotation);
    const glm::vec3 t = o.center - center;
    auto separated = [&](const glm::vec3& axis) {
        float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += half[i] * std::abs(glm::dot(A[i], axis));
            rb += o.half[i] * std::abs(glm::dot(B[i], axis));
        }
        // Strictly greater, so boxes that just touch count as overlapping.
        return std::abs(glm::dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A[i]) || separated(B[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(A[i], B[j]))) return false;
    return true;
}

Volume::~Volume() {
    if (world_) world_->remove(this);
}

WorldBox WorldBox::posed(const Transform& t, const glm::vec3& center, const glm::vec3& size) {
    WorldBox b;
    b.center = t.transformPoint(center);
    b.rotation = t.rotation();
    // The absolute value keeps half extents positive under mirroring: size 2 at scale -3 gives 3.
    b.half = glm::abs(size * t.lossyScale()) * 0.5f;
    return b;
}

WorldBox Volume::worldBox() const {
    return WorldBox::posed(transform(), center, size);
}

void Volume::onShown() {
    if (!world_ && Engine::exists()) PhysicsWorld::current().add(this);
}

void Volume::onHidden() {
    if (world_) world_->remove(this);
}

}  // namespace sr
