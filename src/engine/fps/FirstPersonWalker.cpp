// Placeholder bodies; the walking component is being written.
#include "engine/fps/FirstPersonWalker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace sr {
void FirstPersonWalker::placeAt(const glm::vec3& p) {
    object()->transform().setPosition(p);
    lastPlaced_ = Time::time();
}
void FirstPersonWalker::onFrame() {}
}  // namespace sr
