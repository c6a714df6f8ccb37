/*
 * Reaches the transform and tag through the owning object, which must be attached, and reports
 * only real enabled changes to the scene.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace sr {

Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::tag() const { return object_->tag(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->scene_->componentEnabledChanged(this);
}

}  // namespace sr
