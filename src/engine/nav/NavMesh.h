#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include <DetourNavMesh.h>

#include "engine/core/Subsystem.h"
#include "engine/physics/Volume.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;
struct dtCrowdAgent;

namespace sr {

class NavAgent;
struct NavFloor;

struct NavBuildSettings {
    float cellSize = 0.2f;     // m, horizontal voxel size
    float cellHeight = 0.1f;   // m
    float agentRadius = 0.35f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
};

// The navigation mesh of the scene and the crowd that walks on it.
//
// Built with Recast from the shown NavSurface boxes (ground) minus the obstacles: every shown
// solid Volume with navObstacle set, except volumes on objects that carry a NavSurface (the
// ground's own collision box) or a NavAgent (a walker's body). Obstacles are carved over their
// full height, so their tops never become walkable islands. Built when a scene is loaded, on
// rebuild(), and at the next use after it was marked dirty (ground shown or hidden,
// markDirty()); moving obstacles at run time needs a markDirty() or rebuild().
//
// Solids with navMark set (and navObstacle not) stop a body but not the crowd: the crowd walks
// the mesh as above, while paths and points asked for the Body walker keep off their upright
// bounds grown by the agent radius. Those come from a second mesh where the marks are an area
// of their own with a flag the body's filter excludes; it is redone when the marks have moved,
// come or gone, looked at once a frame at the body's first query.
//
// Positions in and out are floor heights (the mesh itself lies about a cell height above).
class NavMesh : public Subsystem {
public:
    static NavMesh& current();
    NavMesh();
    ~NavMesh() override;

    NavBuildSettings settings;
    // Who a path is for: the clients' crowd, or a body that the marked solids stop as well.
    enum class Walker { Crowd, Body };

    // Builds now; false when there is no walkable ground (the mesh is then empty).
    bool rebuild();
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    bool built() const { return nav_ != nullptr; }
    int polygonCount() const { return polyCount_; }

    // The nearest point on the mesh within maxDistance (horizontally; 2 m vertically).
    bool samplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out, Walker walker = Walker::Crowd);
    // A complete path from one point on the mesh to another as its corner points (from first,
    // to last). False when either end is off the mesh or the target cannot be reached; the
    // search is bounded by the query's node pool.
    bool calculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners = nullptr,
                       Walker walker = Walker::Crowd);

    // Advances the crowd by dt seconds and moves the agents' objects (afterRoutines does this
    // with the frame's game time, so a time scale of 0 freezes them).
    void update(float dt);
    std::size_t agentCount() const { return agents_.size(); }

    void afterRoutines() override;
    void sceneLoaded() override;

    // NavAgent side.
    void addAgent(NavAgent* a);
    void removeAgent(NavAgent* a);
    // Where the agent stood another may stand already: with `besideOthers` the agent takes the
    // nearest spot on the mesh that no other agent covers.
    bool placeInCrowd(NavAgent* a, const glm::vec3& pos, bool besideOthers = false);
    // Back into the crowd's work (before a move request); rest() takes it out again.
    void wake(NavAgent* a);
    void rest(NavAgent* a);
    std::size_t restingCount() const;
    void leaveCrowd(NavAgent* a);
    bool ensureBuilt();
    // A complete path between two points on the mesh (Detour positions), bounded by the node pool.
    bool completePath(dtPolyRef from, const float* fromPos, dtPolyRef to, const float* toPos,
                      std::vector<glm::vec3>* corners);
    dtCrowd* crowd() { return crowd_; }
    dtNavMeshQuery* query() { return query_; }
    // Mesh height above the floor; positions from Detour are lowered by it.
    float heightOffset() const { return settings.cellHeight; }
    glm::vec3 queryExtents() const { return {1.0f, 2.0f, 1.0f}; }

private:
    void clear();
    void clearBody();
    // The query for a walker's paths (null without a mesh).
    dtNavMeshQuery* queryFor(Walker walker);
    bool completePath(dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef from, const float* fromPos,
                      dtPolyRef to, const float* toPos, std::vector<glm::vec3>* corners);
    void applyParams(NavAgent* a);
    bool joinAsBody(NavAgent* a, const glm::vec3& meshPos);
    void followBodies(float dt);
    // Walkers stay off the followed bodies after each crowd step.
    void keepOffBodies();
    // The others hold a walker off the end of its path (`left` of it, when atEnd).
    bool heldShort(const NavAgent* a, const dtCrowdAgent& ag, bool atEnd, float left) const;
    // Walkers go on along their velocity between two steps of a busy crowd.
    void coast(float dt);
    // The crowd's optional work a walker needs at its next step (avoidance, the shortcut), in
    // a busy crowd or a small one.
    unsigned char walkFlags(NavAgent* a, bool busy) const;
    bool spotIsFree(const NavAgent* a, const float* pos) const;
    bool freeSpotNear(const NavAgent* a, const float* pos, float* out) const;

    dtNavMesh* nav_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    bool dirty_ = true;
    int polyCount_ = 0;
    float unstepped_ = 0;  // time a busy crowd has not stepped yet
    std::vector<NavAgent*> agents_;
    std::unique_ptr<NavFloor> floor_;  // what the crowd's mesh was built from, for the body's
    dtNavMesh* bodyNav_ = nullptr;  // null while no marks stand: the crowd's mesh serves
    dtNavMeshQuery* bodyQuery_ = nullptr;
    std::vector<WorldBox> bodyMarks_;
    long bodyFrame_ = -1;  // the frame the marks were last looked at
};

}  // namespace sr
