#include "autoplay/BotWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace sr::app {
namespace {
float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
// Past the player's own body (0.35 m), the way to the mesh must be clear.
constexpr float kBodyRadius = 0.4f;
}  // namespace

// For a point off the mesh (the lot's edges and the strips beside the showroom are walkable
// but lie off the mesh the clients use): the mesh point nearest to it from which it is in
// plain sight (no wall between, at knee height), so the last stretch can be walked straight.
bool BotWalker::meshPointInSight(glm::vec3 target, glm::vec3& out, float shortOf) {
    NavMesh& nav = NavMesh::current();
    // The last stretch short of the target itself, which may be solid (a safe, the player).
    auto inSight = [&target, shortOf](glm::vec3 p) {
        const glm::vec3 dir(target.x - p.x, 0, target.z - p.z);
        const float length = glm::length(dir) - shortOf;
        RaycastHit hit;
        return length <= 0 ||
               !PhysicsWorld::current().raycast(p + glm::vec3(0, 0.5f, 0), dir / glm::length(dir), length, hit, QueryTriggers::Ignore);
    };
    // The nearest mesh point may lie behind a wall (the showroom's floor, seen from the strip
    // outside its side wall): then the rings below find one in sight, out to the forecourt
    // from the far end of the strips along the showroom's 16.6 m sides.
    if (nav.samplePosition(target, 0.5f, out, NavMesh::Walker::Body) && inSight(out)) return true;
    float best = 1e9f;
    for (float r = 1.0f; r <= 17.0f; r += 1.0f) {
        for (int k = 0; k < 16; ++k) {
            const float a = 6.2832f * static_cast<float>(k) / 16.0f;
            glm::vec3 p;
            if (!nav.samplePosition(target + r * glm::vec3(PortableMath::cos(a), 0, PortableMath::sin(a)),
                                    0.5f, p, NavMesh::Walker::Body))
                continue;
            const float d = flatDistance(p, target);
            if (d >= best || !inSight(p)) continue;
            best = d;
            out = p;
        }
        if (best < 1e9f) return true;
    }
    return false;
}

bool BotWalker::plan() {
    auto from = hands_.playerPosition();
    if (!from) return false;
    corners_.clear();
    corner_ = 0;
    NavMesh& nav = NavMesh::current();
    glm::vec3 start, end;
    // From the player's spot to the mesh and from the mesh's end to the target: straight.
    if (nav.ensureBuilt() && meshPointInSight(*from, start, kBodyRadius) && meshPointInSight(target_, end) && nav.calculatePath(start, end, &corners_, NavMesh::Walker::Body) &&
        !corners_.empty()) {
        corners_.push_back(target_);
    } else {
        corners_ = {target_};
    }
    return true;
}

bool BotWalker::start(glm::vec3 to, float reach) {
    target_ = to;
    reach_ = reach;
    replans_ = 0;
    walking_ = plan() && nextCorner();
    return walking_;
}

bool BotWalker::nextCorner() {
    auto at = hands_.playerPosition();
    if (!at) return false;
    // Corners already within reach (the first is where the player stands) are passed.
    while (corner_ + 1 < corners_.size() && flatDistance(*at, corners_[corner_]) < 0.3f) ++corner_;
    return hands_.walkStart(corners_[corner_].x, corners_[corner_].z).empty();
}

void BotWalker::stop() {
    if (walking_) hands_.stopWalking();
    walking_ = false;
}

void BotWalker::hold() {
    if (!walking_ || held_) return;
    hands_.stopWalking();
    held_ = true;
}

BotWalker::Step BotWalker::step() {
    if (!walking_) return Step::Blocked;
    if (held_) {
        held_ = false;
        return nextCorner() ? Step::Walking : Step::Blocked;
    }
    if (auto at = hands_.playerPosition(); at && flatDistance(*at, target_) < reach_) {
        stop();
        return Step::Arrived;
    }
    std::string failure;
    if (!hands_.walkStep(failure)) return Step::Walking;
    auto at = hands_.playerPosition();
    if (!at || !failure.empty()) {
        walking_ = false;
        return Step::Blocked;
    }
    if (flatDistance(*at, target_) < reach_) {
        walking_ = false;
        return Step::Arrived;
    }
    if (flatDistance(*at, corners_[corner_]) < 0.5f && corner_ + 1 < corners_.size()) {
        ++corner_;
        if (nextCorner()) return Step::Walking;
    } else if (replans_ < 2) {
        // Pushed off the path (a client in the way, a door still opening): plan again from here.
        ++replans_;
        if (plan() && nextCorner()) return Step::Walking;
    }
    walking_ = false;
    return corner_ + 1 >= corners_.size() && flatDistance(*at, target_) < reach_ + 1.0f ? Step::Arrived : Step::Blocked;
}

}  // namespace sr::app
