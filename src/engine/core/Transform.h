#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

class SceneObject;

// Position, rotation and scale relative to the parent, and the ordered children.
// Axes: +X right, +Y up, +Z forward; Euler angles in degrees, applied Z, then X, then Y.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}

    SceneObject* owner() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int siblingIndex() const;
    // Moves this among its siblings (0 = first, drawn first); clamped to the siblings there are.
    void setSiblingIndex(int index);

    // Keeps the world pose when keepWorld is true (the usual re-parenting).
    void setParent(Transform* parent, bool keepWorld = true);

    const glm::vec3& localPosition() const { return localPos_; }
    void setLocalPosition(const glm::vec3& p) {
        if (p != localPos_) localPos_ = p, touch();
    }
    const glm::quat& localRotation() const { return localRot_; }
    void setLocalRotation(const glm::quat& q) {
        const glm::quat n = glm::normalize(q);
        if (n != localRot_) localRot_ = n, touch();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        if (s != localScale_) localScale_ = s, touch();
    }

    // Change stamps, so that a system can tell what moved without comparing poses. Every change
    // of a local pose or of the parent takes the next value of one process-wide clock; the world
    // pose changed after time t exactly when the stamp of this transform or of an ancestor is
    // greater than t. Setting a value equal to the current one changes nothing.
    static std::uint64_t clock() { return s_clock; }
    std::uint64_t poseStamp() const {
        std::uint64_t s = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) s = s > p->stamp_ ? s : p->stamp_;
        return s;
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& deg) { setRotation(fromEuler(deg)); }
    glm::vec3 localEulerAngles() const { return toEuler(localRot_); }
    void setLocalEulerAngles(const glm::vec3& deg) { setLocalRotation(fromEuler(deg)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const glm::vec3& localEulerDeg) { setLocalRotation(localRot_ * fromEuler(localEulerDeg)); }
    void lookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Kept between calls until this transform or an ancestor changes: the renderer asks for
    // every shape's matrix every frame, and most of them stand still.
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    // Degrees in [0, 360) per axis, as an inspector would show them.
    static glm::vec3 toEuler(const glm::quat& q);
    static glm::quat fromEuler(const glm::vec3& deg);

private:
    friend class SceneObject;
    friend class Scene;
    void detach();
    void touch() { stamp_ = ++s_clock; }

    static inline std::uint64_t s_clock = 0;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPos_{0};
    glm::quat localRot_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    std::uint64_t stamp_ = ++s_clock;
    mutable glm::mat4 world_{1};
    mutable std::uint64_t worldAt_ = 0;  // the clock when world_ was computed; 0: never
};

}  // namespace sr
