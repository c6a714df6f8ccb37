#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

class SceneObject;

// Builds a fresh object tree (a ramp, a client, a coin image) with its internal references
// wired. The builder makes the root and its children; instantiating opens a build so their
// onCreated and onShown run once the whole tree exists.
class Template {
public:
    using Builder = std::function<SceneObject*()>;
    Template() = default;
    explicit Template(Builder b, glm::vec3 pos = glm::vec3(0), glm::quat rot = glm::quat(1, 0, 0, 0))
        : builder_(std::move(b)), pos_(pos), rot_(rot) {}

    explicit operator bool() const { return static_cast<bool>(builder_); }
    // At the template's own pose, relative to parent when given.
    SceneObject* instantiate(SceneObject* parent = nullptr) const;
    // At a world pose.
    SceneObject* instantiate(const glm::vec3& pos, const glm::quat& rot, SceneObject* parent = nullptr) const;

    const glm::vec3& position() const { return pos_; }
    const glm::quat& rotation() const { return rot_; }

private:
    Builder builder_;
    glm::vec3 pos_{0};
    glm::quat rot_{1, 0, 0, 0};
};

}  // namespace sr
