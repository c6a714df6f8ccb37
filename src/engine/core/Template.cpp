/*
 * Runs the stored builder inside an open build, then parents and poses the new root, so the
 * callbacks run at the close of the outermost build find it in place.
 */
#include "engine/core/Template.h"

#include "engine/core/Scene.h"

namespace sr {

SceneObject* Template::instantiate(SceneObject* parent) const {
    if (!builder_) return nullptr;
    BuildScope build;
    SceneObject* root = builder_();
    if (root) {
        root->setParent(parent, false);
        root->transform().setLocalPosition(pos_);
        root->transform().setLocalRotation(rot_);
    }
    return root;
}

SceneObject* Template::instantiate(const glm::vec3& pos, const glm::quat& rot, SceneObject* parent) const {
    if (!builder_) return nullptr;
    BuildScope build;
    SceneObject* root = builder_();
    if (root) {
        root->setParent(parent, false);
        // The world setters convert through the parent, so setParent() has to come first.
        root->transform().setPosition(pos);
        root->transform().setRotation(rot);
    }
    return root;
}

}  // namespace sr
