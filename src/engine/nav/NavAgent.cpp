/*
 * Passes an agent's requests to the mesh's shared Detour crowd and reads its progress back from
 * its crowd slot. Showing the agent registers it and hiding removes it; in between a rebuild may
 * assign another slot, so crowd data is looked up on use and not kept. Crowd and object heights
 * differ by heightOffset, which is added to a target going in and taken off the stored
 * destination.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"

namespace sr {

namespace {
glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

bool pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

NavAgent::~NavAgent() {
    // Both removeAgent and the mesh's destructor null mesh_, so an agent already hidden, or one
    // that outlives the mesh, skips this.
    if (mesh_) mesh_->removeAgent(this);
}

void NavAgent::onShown() {
    if (Engine::exists()) NavMesh::current().addAgent(this);
}

void NavAgent::onHidden() {
    if (mesh_) mesh_->removeAgent(this);
    hasDestination_ = false;
}

bool NavAgent::setDestination(const glm::vec3& target) {
    if (followsObject_) return false;
    if (!mesh_ || !mesh_->ensureBuilt()) return false;
    // An agent that found no mesh under it when shown has no slot; it tries again from where its
    // object stands now.
    if (crowdIndex_ < 0 && !mesh_->placeInCrowd(this, transform().position())) return false;
    dtCrowd* crowd = mesh_->crowd();
    dtNavMeshQuery* q = mesh_->query();
    const dtCrowdAgent* ag = crowd->getAgent(crowdIndex_);
    glm::vec3 t = target + glm::vec3(0, mesh_->heightOffset(), 0);
    glm::vec3 ext = mesh_->queryExtents();
    dtPolyRef endRef = 0;
    float endPos[3];
    if (dtStatusFailed(q->findNearestPoly(&t.x, &ext.x, crowd->getFilter(0), &endRef, endPos)) || !endRef)
        return false;
    // The crowd would walk a partial path towards an unreachable point; check first, bounded.
    if (!mesh_->completePath(ag->corridor.getFirstPoly(), ag->npos, endRef, endPos, nullptr)) return false;
    // The crowd's step skips a resting agent, so it must wake to walk. Waking only after the
    // reachability check leaves a refused agent at rest.
    mesh_->wake(this);
    if (!crowd->requestMoveTarget(crowdIndex_, endRef, endPos)) return false;
    // Keeps the point snapped to the mesh, not the one requested; a rebuild asks for it again.
    destination_ = toVec(endPos) - glm::vec3(0, mesh_->heightOffset(), 0);
    hasDestination_ = true;
    arrivedShort_ = false;
    return true;
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    arrivedShort_ = false;
    if (crowdIndex_ >= 0 && mesh_ && mesh_->crowd()) mesh_->crowd()->resetMoveTarget(crowdIndex_);
}

bool NavAgent::pathPending() const {
    if (crowdIndex_ < 0 || !mesh_ || !mesh_->crowd()) return false;
    return pending(mesh_->crowd()->getAgent(crowdIndex_)->targetState);
}

bool NavAgent::hasPath() const {
    if (crowdIndex_ < 0 || !mesh_ || !mesh_->crowd()) return false;
    return mesh_->crowd()->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavAgent::remainingDistance() const {
    if (crowdIndex_ < 0 || !mesh_ || !mesh_->crowd()) return 0;
    const dtCrowdAgent* ag = mesh_->crowd()->getAgent(crowdIndex_);
    glm::vec3 pos = toVec(ag->npos);
    glm::vec3 target = toVec(ag->targetPos);
    if (pending(ag->targetState)) return glm::distance(pos, target);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    // Along the corners the crowd steers by, when they reach the end of the path.
    const float* corners = ag->cornerVerts;
    const unsigned char* kinds = ag->cornerFlags;
    int n = ag->ncorners;
    // Captures by reference, so after the switch to the unfolded path it judges those corners; a
    // path cut off at kMostCorners has no end flag.
    const auto toEnd = [&] { return n > 0 && (kinds[n - 1] & DT_STRAIGHTPATH_END); };
    // Otherwise the crowd sees only its next few corners; a way round the far side of the room
    // is longer than they tell, so the whole path is unfolded along the agent's corridor.
    constexpr int kMostCorners = 64;
    float path[kMostCorners * 3];
    unsigned char flags[kMostCorners];
    dtPolyRef refs[kMostCorners];
    if (!toEnd() && ag->corridor.getPathCount() > 0) {
        int count = 0;
        if (dtStatusSucceed(mesh_->query()->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                              ag->corridor.getPathCount(), path, flags, refs, &count,
                                                              kMostCorners))) {
            corners = path;
            kinds = flags;
            n = count;
        }
    }
    float d = 0;
    glm::vec3 prev = pos;
    // From (0,0,0), corners (3,0,0) and (3,0,4) give 3 + 4 = 7. If the last is not the end and the
    // target is (3,0,10), the final leg adds 6, making 13.
    for (int i = 0; i < n; ++i) {
        glm::vec3 c = toVec(&corners[i * 3]);
        d += glm::distance(prev, c);
        prev = c;
    }
    // Past the last corner, straight to the target.
    if (!toEnd()) d += glm::distance(prev, target);
    return d;
}

glm::vec3 NavAgent::velocity() const {
    if (crowdIndex_ < 0 || !mesh_ || !mesh_->crowd()) return glm::vec3(0);
    return toVec(mesh_->crowd()->getAgent(crowdIndex_)->vel);
}

bool NavAgent::warp(const glm::vec3& pos) {
    if (followsObject_) return false;
    if (!mesh_ || !mesh_->ensureBuilt()) return false;
    // placeInCrowd gives up the old slot before it looks for the new spot, so if that fails the
    // agent is out of the crowd with its destination forgotten.
    hasDestination_ = false;
    arrivedShort_ = false;
    return mesh_->placeInCrowd(this, pos);
}

}  // namespace sr
