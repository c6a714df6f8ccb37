#include "game/Showroom/HandRamp.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/render/Material.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampPlacementAreas.h"

namespace {
bool isObstacle(const sr::Volume& v) {
    const sr::SceneObject* o = v.object();
    return o && (o->compareTag("Ramp") || o->compareTag("RampHurdle"));
}
}  // namespace

void HandRamp::Paint(bool blockedNow) {
    blocked_ = blockedNow;
    // Only the hue changes: the ghost stays as see-through as the scene made it.
    if (auto* m = ramp_Material.get()) {
        const float a = m->color.a;
        m->color = blockedNow ? glm::vec4(1, 0, 0, a) : glm::vec4(1, 1, 1, a);
    }
}

void HandRamp::onTriggerEnter(sr::Volume& other) { onTriggerStay(other); }

void HandRamp::onTriggerStay(sr::Volume& other) {
    if (!isObstacle(other)) return;
    Show(true);
}

// Reports within a physics step come leaves first: a ghost leaving one obstacle while still on
// another is red again before the step ends.
void HandRamp::onTriggerLeave(sr::Volume& other) {
    if (!isObstacle(other)) return;
    Show(offFloor_);
}

void HandRamp::onFrame() {
    // Where the ramp would stand: the ghost's root, whose position a confirmation takes.
    const sr::SceneObject* ghost = object()->parent() ? object()->parent() : object();
    const RampPlacementAreas areas;
    // The ghost's own trigger gives the ramp's size: the whole turntable must stand on the floor.
    const sr::Volume* box = object()->get<sr::Volume>();
    const glm::vec2 half = box ? glm::vec2(box->size.x, box->size.z) * 0.5f : glm::vec2(0);
    const bool off = !areas.empty() && !areas.holds(ghost->transform().position(), half);
    if (off == offFloor_) return;
    offFloor_ = off;
    // Back over the floor: obstacles under it report again at the next physics step.
    Show(off);
}

void HandRamp::Show(bool blockedNow) {
    Paint(blockedNow);
    if (GameManager* gm = GameManager::Instance.get(); gm && (blockedNow || object()->activeInScene()))
        gm->hudRequests.show(HudWidget::HandRampOk, !blockedNow);
}

void HandRamp::onHidden() {
    offFloor_ = false;
    Paint(false);
}
