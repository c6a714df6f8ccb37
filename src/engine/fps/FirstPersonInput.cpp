#include "engine/fps/FirstPersonInput.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"

namespace sr {

void FirstPersonInput::onFrame() {
    glm::vec2 m = scriptedMove_ != glm::vec2(0) ? scriptedMove_ : Input::walkInput();
    if (glm::length(m) > 1.0f) m = glm::normalize(m);
    if (movementAllowed && !movementAllowed()) m = {0, 0};
    move_ = m;
    if (glm::length(m) > deadZone)
        if (SceneObject* hint = moveHint.get(); hint && hint->activeSelf()) hint->setActive(false);

    look_ = Input::lookInput() + scriptedLook_;
    scriptedLook_ = {0, 0};

    if (Input::getKeyDown(Key::E)) use();
}

void FirstPersonInput::onHidden() {
    move_ = look_ = {0, 0};
}

bool FirstPersonInput::use() {
    SceneObject* target = usableAhead();
    if (!target) return false;
    target->sendMessage("PickUpItem");
    return true;
}

SceneObject* FirstPersonInput::usableAhead() const {
    SceneObject* from = view ? view.get() : object();
    const Transform& t = from->transform();
    glm::vec3 origin = t.position(), dir = glm::normalize(t.forward());
    float left = useDistance;
    // A pick-up may be a trigger itself, so triggers count; a zone in front of it that is not
    // usable is looked through. The body and its children are never targets.
    for (int pass = 0; pass < 8 && left > 0; ++pass) {
        RaycastHit hit;
        if (!PhysicsWorld::current().raycast(origin, dir, left, hit, QueryTriggers::Include, object())) return nullptr;
        SceneObject* target = hit.volume->object();
        if (target->compareTag("Usable")) return target;
        if (!hit.volume->isTrigger) return nullptr;
        constexpr float kStepPast = 1e-3f;
        origin = hit.point + dir * kStepPast;
        left -= hit.distance + kStepPast;
    }
    return nullptr;
}

}  // namespace sr
