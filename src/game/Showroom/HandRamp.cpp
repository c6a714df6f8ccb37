#include "game/Showroom/HandRamp.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Volume.h"
#include "engine/render/Material.h"
#include "game/Showroom/GameManager.h"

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
    Paint(true);
    if (GameManager* gm = GameManager::Instance.get()) gm->hudRequests.show(HudWidget::HandRampOk, false);
}

// Reports within a physics step come leaves first: a ghost leaving one obstacle while still on
// another is red again before the step ends.
void HandRamp::onTriggerLeave(sr::Volume& other) {
    if (!isObstacle(other)) return;
    Paint(false);
    if (GameManager* gm = GameManager::Instance.get(); gm && object()->activeInScene())
        gm->hudRequests.show(HudWidget::HandRampOk, true);
}

void HandRamp::onHidden() { Paint(false); }
