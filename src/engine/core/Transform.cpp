/*
 * Computes world poses by walking up the parent chain and turns world values back into the local
 * ones that are stored. The world setters go through the local setters, which stamp a change with
 * touch(). localToWorld() compares those stamps with the clock at its last computation to decide
 * whether its cached matrix still holds. Each parent link is mirrored in the parent's child list,
 * so detach() and setParent() change both together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/PortableMath.h"

namespace sr {

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The size no longer counts this one: among three siblings, index 9 clamps to 2, the last
    // place.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(c.size())));
    // No touch() is needed, since sibling order does not affect any pose and cached matrices stay
    // valid.
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::detach() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
    touch();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Read before detach(), while the old parent still defines the world pose. The local scale is
    // not adjusted, so the world scale may change.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    touch();
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
    }
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPos_;
    return parent_->transformPoint(localPos_);
}

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRot_ : localRot_;
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::setRotation(const glm::quat& q) { setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    // A target at this position gives no direction, and normalizing a zero vector would yield NaN.
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Forward is +Z; quatLookAt looks along -Z, so look away from the mirrored direction.
    setRotation(glm::quatLookAt(-dir, up));
}

glm::mat4 Transform::localToWorld() const {
    // Every change in the chain takes a later stamp than the clock at the time of computing.
    if (worldAt_ != 0 && poseStamp() <= worldAt_) return world_;
    glm::mat4 m = glm::translate(glm::mat4(1), localPos_) * glm::mat4_cast(localRot_) *
                  glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorld() * m : m;
    worldAt_ = s_clock;
    return world_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    glm::vec3 p = localRot_ * (local * localScale_) + localPos_;
    return parent_ ? parent_->transformPoint(p) : p;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = glm::inverse(localRot_) * (p - localPos_);
    // An axis scaled to zero cannot be inverted; it maps to 0 instead of infinity.
    auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.0f : 1.0f / s; };
    return {p.x * safe(localScale_.x), p.y * safe(localScale_.y), p.z * safe(localScale_.z)};
}

glm::quat Transform::fromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    glm::quat qx = PortableMath::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = PortableMath::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = PortableMath::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz. m[col][row] in glm.
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin has no result.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = PortableMath::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = PortableMath::atan2(m[2][0], m[2][2]);
        z = PortableMath::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put everything into y
        // Near x = ±90 degrees y and z turn about the same axis. With z taken as 0, column 0 is
        // (cos y, 0, -sin y), which gives y.
        y = PortableMath::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // -90 becomes 270, but a tiny negative angle rounds to about 360 after the addition and
        // has to become 0 to stay in range.
        if (d >= 360.0f - 1e-4f) d = 0;
        return d;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace sr
