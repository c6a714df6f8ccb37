// The navigation mesh and the crowd on it.
// Sections: the build (geometry, the eroded floor, the Detour mesh with the marks) - the body's
// mesh and the queries (samplePosition, calculatePath) - agents joining and leaving the crowd -
// the crowd's step (followed bodies, keeping off them, coasting, rest) - update.
#include "engine/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"

namespace sr {

// The eroded floor the meshes are built from, with its walkable areas before any marks.
struct NavFloor {
    rcConfig cfg{};
    rcCompactHeightfield* chf = nullptr;
    std::vector<unsigned char> areas;
    NavFloor() = default;
    NavFloor(const NavFloor&) = delete;
    NavFloor& operator=(const NavFloor&) = delete;
    ~NavFloor() { rcFreeCompactHeightfield(chf); }
};

namespace {
constexpr int kMaxAgents = 256;
constexpr int kQueryNodes = 4096;  // bounds every path search
constexpr int kMaxPathPolys = 1024;
constexpr float kMaxStep = 0.1f;  // longer frames are split so avoidance stays stable
constexpr unsigned char kWalkFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                                     DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
constexpr int kFreeSpotRings = 6;  // how far a joining agent looks for room beside the others
// Crowd settings for a showroom: people at walking pace among ramps and pillars. An agent looks
// for others within 8 radii (about 2.5 m, some 0.8 s ahead when two walk at each other; 6 radii
// left two clients pressing against each other at their ramps) and samples its avoidance with
// the coarse preset; the fine ones cost twice as much for a walk that looks the same at this pace.
constexpr float kNeighbourRange = 8.0f;  // agent radii
constexpr unsigned char kAvoidance = 0;  // the avoidance preset agents use (see rebuild)
constexpr float kMaxBodySpeed = 12.0f;   // m/s; a followed body moving faster has jumped
// A crowd of this many walkers steps at most 30 times a second: its steps are most of a headless
// frame (gameplay benchmark, 10 ramps: 10 walkers 9.0 -> 5.5 us a frame, 100 walkers about
// 1.3x -> 0.6x the peer's frame). In between they walk on along their velocity, which a step
// changes only by the acceleration of a thirtieth of a second.
constexpr int kBusyCrowd = 8;
constexpr float kBusyStep = 1.0f / 30;
// In a busy crowd a walker samples avoidance only while a neighbour, going on as it goes, would
// come within touching distance of it in this many seconds, were it to walk on as it wants.
constexpr float kMeetingHorizon = 2.0f;
constexpr float kTouchMargin = 0.2f;  // m beyond the two radii
// In a busy crowd the shortcut along a clear line of sight is looked for at every 4th step of a
// walker (in turn, not all on one step): the corners it steers by move little in between. 100 walkers:
// 11% of the crowd's work, and the same walk.
constexpr unsigned kShortcutEvery = 4;
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kBodyStopFlag = 2;
constexpr unsigned char kBodyStopArea = 1;  // below RC_WALKABLE_AREA, so erosion and regions keep it apart

// How near a walker may come to a body's middle; 0 when one stands on another floor than the other.
float reachOf(const dtCrowdAgent& walker, const dtCrowdAgent& body) {
    if (std::abs(walker.npos[1] - body.npos[1]) > (walker.params.height + body.params.height) * 0.5f) return 0;
    return walker.params.radius + body.params.radius;
}

struct Geometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

glm::vec3 boxCorner(const WorldBox& b, int i) {
    glm::vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    return b.center + b.rotation * (s * b.half);
}

// The 12 triangles of a box; faces flat enough to stand on get walkable area when asked.
void addBox(Geometry& g, const WorldBox& b, bool ground, float maxSlopeDeg) {
    int base = static_cast<int>(g.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c = boxCorner(b, i);
        g.verts.insert(g.verts.end(), {c.x, c.y, c.z});
    }
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const float cosSlope = PortableMath::cos(glm::radians(maxSlopeDeg));
    for (auto& f : faces) {
        for (int t = 0; t < 2; ++t) {
            int ia = f[0], ib = f[1 + t], ic = f[2 + t];
            glm::vec3 a = boxCorner(b, ia), bb = boxCorner(b, ib), c = boxCorner(b, ic);
            glm::vec3 n = glm::cross(bb - a, c - a);
            float len = glm::length(n);
            if (len < 1e-9f) continue;
            n /= len;
            if (glm::dot(n, (a + bb + c) / 3.0f - b.center) < 0) n = -n;  // outward
            g.tris.insert(g.tris.end(), {base + ia, base + ib, base + ic});
            g.areas.push_back(ground && n.y >= cosSlope ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
}

// Convex hull of the box's footprint on the ground plane (x, z), as Recast polygon vertices.
std::vector<float> footprint(const WorldBox& b) {
    std::vector<glm::vec2> pts;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 c = boxCorner(b, i);
        pts.emplace_back(c.x, c.z);
    }
    std::sort(pts.begin(), pts.end(), [](auto& p, auto& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 c) { return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x); };
    std::vector<glm::vec2> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    std::vector<float> out;
    for (auto& p : hull) out.insert(out.end(), {p.x, 0.0f, p.y});
    return out;
}

bool isObstacle(const Volume* v) {
    if (v->isTrigger || !v->navObstacle || !v->isShown()) return false;
    if (v->object()->get<NavSurface>()) return false;
    return v->object()->getInParent<NavAgent>() == nullptr;
}

bool isMark(const Volume* v) {
    return !v->isTrigger && v->navMark && !v->navObstacle && v->isShown() && v->object()->getInParent<NavAgent>() == nullptr;
}

bool sameBoxes(const std::vector<WorldBox>& a, const std::vector<WorldBox>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const WorldBox& p, const WorldBox& q) {
        return p.center == q.center && p.half == q.half && p.rotation == q.rotation;
    });
}

// Every polygon carries kWalkFlag; those in a marked box's reach carry kBodyStopFlag too.
struct WalkerFilter : dtQueryFilter {
    explicit WalkerFilter(NavMesh::Walker w) {
        if (w == NavMesh::Walker::Body) setExcludeFlags(kBodyStopFlag);
    }
};

glm::vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }
// The ground minus the obstacles as Recast's compact heightfield, eroded by the agent radius:
// what the crowd's mesh is built from, kept so that the body's is built from it again with
// the marks (the early stages are over half a build's time).
std::unique_ptr<NavFloor> erodedFloor(const NavBuildSettings& settings, const std::vector<WorldBox>& ground,
                                      const std::vector<WorldBox>& obstacles) {
    Geometry geo;
    glm::vec3 bmin(1e30f), bmax(-1e30f);
    for (auto& b : ground) {
        addBox(geo, b, true, settings.agentMaxSlope);
        bmin = glm::min(bmin, b.boundsMin());
        bmax = glm::max(bmax, b.boundsMax());
    }
    for (auto& b : obstacles) addBox(geo, b, false, settings.agentMaxSlope);
    bmin -= glm::vec3(0.5f, 0.5f, 0.5f);
    bmax += glm::vec3(0.5f, settings.agentHeight, 0.5f);

    auto floor = std::make_unique<NavFloor>();
    rcConfig& cfg = floor->cfg;
    const float cs = settings.cellSize, ch = settings.cellHeight;
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    std::memcpy(cfg.bmin, &bmin.x, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, &bmax.x, sizeof(cfg.bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    rcHeightfield* hf = rcAllocHeightfield();
    floor->chf = rcAllocCompactHeightfield();
    rcCompactHeightfield& chf = *floor->chf;
    bool ok = rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch) &&
              rcRasterizeTriangles(&ctx, geo.verts.data(), static_cast<int>(geo.verts.size() / 3), geo.tris.data(),
                                   geo.areas.data(), static_cast<int>(geo.areas.size()), *hf, cfg.walkableClimb);
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, chf);
    }
    rcFreeHeightField(hf);
    if (ok) {
        // Obstacles are null area over their whole height (and the climb below them), so
        // neither their tops nor hollow insides can become walkable islands. Marked before
        // erosion so agents keep their radius away from them.
        for (auto& b : obstacles) {
            std::vector<float> poly = footprint(b);
            rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(poly.size() / 3),
                                 b.boundsMin().y - settings.agentMaxClimb, b.boundsMax().y + 2 * ch, RC_NULL_AREA, chf);
        }
        ok = rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf);
    }
    if (!ok) {
        Log::write("NavMesh: no walkable area was built");
        return nullptr;
    }
    floor->areas.assign(chf.areas, chf.areas + chf.spanCount);
    return floor;
}

// The floor's mesh handed to Detour; the marked boxes, grown by the agent radius, become the
// body-stop area (flagged kBodyStopFlag). Null when nothing walkable comes of it (logged).
dtNavMesh* detourMesh(NavFloor& floor, const NavBuildSettings& settings, const std::vector<WorldBox>& marks,
                      int& polyCount) {
    const rcConfig& cfg = floor.cfg;
    rcCompactHeightfield& chf = *floor.chf;
    std::copy(floor.areas.begin(), floor.areas.end(), chf.areas);  // no marks of an earlier build

    rcContext ctx(false);
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    auto freeAll = [&] {
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    };
    // The body is stopped by a solid's upright bounds: every floor cell where a body of the
    // agent's radius and height standing would overlap them. Marked after erosion, which
    // would keep the crowd off them too.
    for (auto& b : marks) {
        const glm::vec3 grow(settings.agentRadius, 0, settings.agentRadius);
        const glm::vec3 lo = b.boundsMin() - grow - glm::vec3(0, settings.agentHeight, 0), hi = b.boundsMax() + grow;
        rcMarkBoxArea(&ctx, &lo.x, &hi.x, kBodyStopArea, chf);
    }
    // The crowd's regions grow from the distance field (the roundest polygons, for its steering);
    // the body's are swept monotone, without the field: its mesh is redone whenever a car comes,
    // goes or turns, and this takes a quarter of the time (0.5 against 2.4 ms in the showroom).
    const bool regions = marks.empty() ? rcBuildDistanceField(&ctx, chf) &&
                                             rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)
                                       : rcBuildRegionsMonotone(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    bool ok = regions && rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
              rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
              rcBuildPolyMeshDetail(&ctx, *pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    if (!ok || pmesh->npolys == 0) {
        freeAll();
        Log::write("NavMesh: no walkable area was built");
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag
                          : pmesh->areas[i] == kBodyStopArea ? kWalkFlag | kBodyStopFlag
                                                             : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    ok = dtCreateNavMeshData(&params, &data, &dataSize);
    polyCount = pmesh->npolys;
    freeAll();
    if (!ok) {
        Log::write("NavMesh: Detour could not take the mesh");
        return nullptr;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    if (dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(nav);
        return nullptr;
    }
    return nav;
}
}  // namespace

NavMesh& NavMesh::current() { return Engine::current().system<NavMesh>(); }

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    for (NavAgent* a : agents_) {
        a->mesh_ = nullptr;
        a->crowdIndex_ = -1;
    }
    clear();
}

void NavMesh::clear() {
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->resting_ = false;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(nav_);
    crowd_ = nullptr;
    query_ = nullptr;
    nav_ = nullptr;
    polyCount_ = 0;
    clearBody();
    bodyMarks_.clear();
    bodyFrame_ = -1;
    floor_.reset();
}

void NavMesh::clearBody() {
    dtFreeNavMeshQuery(bodyQuery_);
    dtFreeNavMesh(bodyNav_);
    bodyQuery_ = nullptr;
    bodyNav_ = nullptr;
}

dtNavMeshQuery* NavMesh::queryFor(Walker w) {
    if (!ensureBuilt()) return nullptr;
    if (w == Walker::Crowd) return query_;
    // The marks are looked at once a frame: a car bought, sold or turned changes them.
    if (bodyFrame_ == Time::frameCount()) return bodyQuery_ ? bodyQuery_ : query_;
    bodyFrame_ = Time::frameCount();
    std::vector<WorldBox> marks;
    for (Volume* v : Scene::current().findComponents<Volume>())
        if (isMark(v)) marks.push_back(v->worldBox());
    if (!sameBoxes(marks, bodyMarks_)) {
        clearBody();
        int polys = 0;
        // Without marks the crowd's mesh serves the body as well.
        if (!marks.empty()) bodyNav_ = detourMesh(*floor_, settings, marks, polys);
        if (bodyNav_) {
            bodyQuery_ = dtAllocNavMeshQuery();
            if (dtStatusFailed(bodyQuery_->init(bodyNav_, kQueryNodes))) clearBody();
        }
        bodyMarks_ = std::move(marks);
    }
    return bodyQuery_ ? bodyQuery_ : query_;
}

bool NavMesh::ensureBuilt() {
    if (dirty_) rebuild();
    return built();
}

void NavMesh::sceneLoaded() { rebuild(); }

bool NavMesh::rebuild() {
    dirty_ = false;
    clear();

    Scene& scene = Scene::current();
    std::vector<WorldBox> ground, obstacles;
    for (NavSurface* s : scene.findComponents<NavSurface>())
        if (s->isShown()) ground.push_back(s->worldBox());
    if (ground.empty()) return false;
    for (Volume* v : scene.findComponents<Volume>())
        if (isObstacle(v)) obstacles.push_back(v->worldBox());

    int polys = 0;
    floor_ = erodedFloor(settings, ground, obstacles);
    if (floor_) nav_ = detourMesh(*floor_, settings, {}, polys);
    if (!nav_) {
        clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    if (dtStatusFailed(query_->init(nav_, kQueryNodes)) || !crowd_->init(kMaxAgents, 1.0f, nav_)) {
        clear();
        return false;
    }
    polyCount_ = polys;

    // Avoidance presets from coarse to fine; agents use kAvoidance.
    dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
    const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        oa.velBias = 0.5f;
        oa.adaptiveDivs = presets[i][0];
        oa.adaptiveRings = presets[i][1];
        oa.adaptiveDepth = presets[i][2];
        crowd_->setObstacleAvoidanceParams(i, &oa);
    }

    // Agents walk on from where they stand, towards the destinations they had.
    std::vector<NavAgent*> agents = agents_;
    for (NavAgent* a : agents) {
        if (!placeInCrowd(a, a->transform().position(), true)) continue;
        if (a->hasDestination_) {
            a->hasDestination_ = false;
            a->setDestination(a->destination_);
        }
    }
    return true;
}

bool NavMesh::samplePosition(const glm::vec3& p, float maxDistance, glm::vec3& out, Walker walker) {
    dtNavMeshQuery* query = queryFor(walker);
    if (!query) return false;
    glm::vec3 c = p + glm::vec3(0, heightOffset(), 0);
    float ext[3] = {maxDistance, 2.0f, maxDistance};
    const WalkerFilter filter(walker);
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(query->findNearestPoly(&c.x, ext, &filter, &ref, pt)) || !ref) return false;
    glm::vec3 q = toVec(pt);
    glm::vec2 d(q.x - p.x, q.z - p.z);
    if (glm::dot(d, d) > maxDistance * maxDistance) return false;
    out = q - glm::vec3(0, heightOffset(), 0);
    return true;
}

bool NavMesh::completePath(dtPolyRef from, const float* fromPos, dtPolyRef to, const float* toPos,
                           std::vector<glm::vec3>* corners) {
    return completePath(*query_, dtQueryFilter(), from, fromPos, to, toPos, corners);
}

bool NavMesh::completePath(dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef from, const float* fromPos,
                           dtPolyRef to, const float* toPos, std::vector<glm::vec3>* corners) {
    static thread_local std::vector<dtPolyRef> path(kMaxPathPolys);
    int n = 0;
    dtStatus st = query.findPath(from, to, fromPos, toPos, &filter, path.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || dtStatusDetail(st, DT_PARTIAL_RESULT) || n == 0 || path[static_cast<std::size_t>(n - 1)] != to)
        return false;
    if (corners) {
        corners->clear();
        std::vector<float> pts(static_cast<std::size_t>(kMaxPathPolys) * 3);
        int count = 0;
        query.findStraightPath(fromPos, toPos, path.data(), n, pts.data(), nullptr, nullptr, &count, kMaxPathPolys);
        for (int i = 0; i < count; ++i)
            corners->push_back(toVec(&pts[static_cast<std::size_t>(i) * 3]) - glm::vec3(0, heightOffset(), 0));
    }
    return true;
}

bool NavMesh::calculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>* corners, Walker walker) {
    dtNavMeshQuery* query = queryFor(walker);
    if (!query) return false;
    glm::vec3 ext = queryExtents();
    const WalkerFilter filter(walker);
    glm::vec3 a = from + glm::vec3(0, heightOffset(), 0), b = to + glm::vec3(0, heightOffset(), 0);
    dtPolyRef ra = 0, rb = 0;
    float pa[3], pb[3];
    query->findNearestPoly(&a.x, &ext.x, &filter, &ra, pa);
    query->findNearestPoly(&b.x, &ext.x, &filter, &rb, pb);
    if (!ra || !rb) return false;
    return completePath(*query, filter, ra, pa, rb, pb, corners);
}

void NavMesh::addAgent(NavAgent* a) {
    if (std::find(agents_.begin(), agents_.end(), a) != agents_.end()) return;
    a->mesh_ = this;
    agents_.push_back(a);
    if (built() && !dirty_) placeInCrowd(a, a->transform().position(), true);
}

void NavMesh::removeAgent(NavAgent* a) {
    leaveCrowd(a);
    std::erase(agents_, a);
    a->mesh_ = nullptr;
}

bool NavMesh::spotIsFree(const NavAgent* a, const float* pos) const {
    for (const NavAgent* b : agents_) {
        if (b == a || b->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(b->crowdIndex_);
        const float dx = ag->npos[0] - pos[0], dz = ag->npos[2] - pos[2];
        const float reach = a->radius + ag->params.radius;
        if (dx * dx + dz * dz < reach * reach && std::abs(ag->npos[1] - pos[1]) < (a->height + ag->params.height) * 0.5f)
            return false;
    }
    return true;
}

// Rings of spots around pos, nearest first, each on the mesh, in plain sight of pos along the
// floor, and clear of every other agent.
bool NavMesh::freeSpotNear(const NavAgent* a, const float* pos, float* out) const {
    const float ext[3] = {0.05f, 2.0f, 0.05f};
    dtPolyRef from = 0;
    float start[3];
    const float wide[3] = {1.0f, 2.0f, 1.0f};
    if (dtStatusFailed(query_->findNearestPoly(pos, wide, crowd_->getFilter(0), &from, start)) || !from) return false;
    const float stepOut = 2.0f * a->radius + 0.05f;
    for (int ring = 1; ring <= kFreeSpotRings; ++ring) {
        const int count = 6 * ring;
        for (int k = 0; k < count; ++k) {
            const float angle = 2.0f * glm::pi<float>() * static_cast<float>(k) / static_cast<float>(count);
            const float want[3] = {pos[0] + PortableMath::cos(angle) * stepOut * static_cast<float>(ring),
                                   pos[1],
                                   pos[2] + PortableMath::sin(angle) * stepOut * static_cast<float>(ring)};
            dtPolyRef ref = 0;
            float on[3];
            if (dtStatusFailed(query_->findNearestPoly(want, ext, crowd_->getFilter(0), &ref, on)) || !ref) continue;
            // The nearest polygon may lie further off than the box it was looked for in.
            if ((on[0] - want[0]) * (on[0] - want[0]) + (on[2] - want[2]) * (on[2] - want[2]) > 0.01f) continue;
            if (!spotIsFree(a, on)) continue;
            float hit = 0, normal[3];
            dtPolyRef path[16];
            int n = 0;
            if (dtStatusFailed(query_->raycast(from, start, on, crowd_->getFilter(0), &hit, normal, path, &n, 16)) || hit < 1.0f)
                continue;
            std::memcpy(out, on, sizeof(on));
            return true;
        }
    }
    return false;
}

bool NavMesh::placeInCrowd(NavAgent* a, const glm::vec3& pos, bool besideOthers) {
    leaveCrowd(a);
    if (!crowd_) return false;
    glm::vec3 c = pos + glm::vec3(0, heightOffset(), 0);
    glm::vec3 ext = queryExtents();
    dtPolyRef ref = 0;
    float pt[3];
    if (a->followsObject()) return joinAsBody(a, c);
    if (dtStatusFailed(query_->findNearestPoly(&c.x, &ext.x, crowd_->getFilter(0), &ref, pt)) || !ref) {
        Log::write("NavAgent '" + a->object()->name() + "' is not on the navigation mesh");
        return false;
    }
    // Copies of one template all start where it stands: each takes the next free spot.
    if (besideOthers && !spotIsFree(a, pt)) {
        float free[3];
        if (freeSpotNear(a, pt, free)) std::memcpy(pt, free, sizeof(pt));
    }
    dtCrowdAgentParams p{};
    p.radius = a->radius;
    p.height = a->height;
    p.maxAcceleration = a->acceleration;
    p.maxSpeed = a->isStopped ? 0.0f : a->speed;
    p.collisionQueryRange = a->radius * kNeighbourRange;
    p.pathOptimizationRange = a->radius * 30;
    p.separationWeight = 2.0f;
    p.updateFlags = kWalkFlags;
    p.obstacleAvoidanceType = kAvoidance;
    p.queryFilterType = 0;
    p.userData = a;
    int idx = crowd_->addAgent(pt, &p);
    if (idx < 0) {
        Log::write("NavAgent '" + a->object()->name() + "': the crowd is full");
        return false;
    }
    a->crowdIndex_ = idx;
    a->resting_ = false;
    a->transform().setPosition(toVec(pt) - glm::vec3(0, heightOffset(), 0));
    rest(a);  // it has nowhere to go yet
    return true;
}

// A followed body joins where its object stands, on the mesh or not, and always rests: Detour
// neither steers nor moves it, while walkers find it among their neighbours.
bool NavMesh::joinAsBody(NavAgent* a, const glm::vec3& meshPos) {
    dtCrowdAgentParams p{};
    p.radius = a->radius;
    p.height = a->height;
    p.maxAcceleration = a->acceleration;
    p.maxSpeed = a->speed;
    p.collisionQueryRange = a->radius * kNeighbourRange;
    p.pathOptimizationRange = a->radius * 30;
    p.userData = a;
    const int idx = crowd_->addAgent(&meshPos.x, &p);
    if (idx < 0) return false;
    a->crowdIndex_ = idx;
    a->resting_ = false;
    std::memcpy(crowd_->getEditableAgent(idx)->npos, &meshPos.x, sizeof(float) * 3);
    rest(a);
    return true;
}

void NavMesh::coast(float dt) {
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0 || a->resting_ || a->followsObject()) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        if (!ag || !ag->active) continue;
        Transform& t = a->transform();
        t.setPosition(t.position() + glm::vec3(ag->vel[0], 0, ag->vel[2]) * dt);
    }
}

void NavMesh::followBodies(float dt) {
    for (NavAgent* a : agents_) {
        if (!a->followsObject() || a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
        const glm::vec3 now = a->transform().position() + glm::vec3(0, heightOffset(), 0);
        glm::vec3 v = (now - toVec(ag->npos)) / dt;
        v.y = 0;
        // A jump (a teleport, the first frame) is no walking speed for the others to expect.
        if (glm::length(v) > kMaxBodySpeed) v = glm::vec3(0);
        std::memcpy(ag->npos, &now.x, sizeof(now));
        std::memcpy(ag->vel, &v.x, sizeof(v));
        std::memcpy(ag->dvel, &v.x, sizeof(v));
        std::memcpy(ag->nvel, &v.x, sizeof(v));
    }
}

// Detour shares each overlap between the two agents. A body never moves, so a walker pressing
// on it (in a narrow way, with nowhere to go round) kept part of the overlap step after step and
// walked through it. It is held at the body's edge instead, along the mesh, and waits there or
// goes round.
void NavMesh::keepOffBodies() {
    for (const NavAgent* b : agents_) {
        if (!b->followsObject() || b->crowdIndex_ < 0) continue;
        const dtCrowdAgent* body = crowd_->getAgent(b->crowdIndex_);
        for (const NavAgent* a : agents_) {
            if (a->followsObject() || a->crowdIndex_ < 0 || a->resting_) continue;
            dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
            if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
            const float reach = reachOf(*ag, *body);
            float dx = ag->npos[0] - body->npos[0], dz = ag->npos[2] - body->npos[2];
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d >= reach) continue;
            if (d < 1e-4f) {  // on the body's middle: back along its own way
                const float v = std::sqrt(ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2]);
                dx = v > 1e-4f ? -ag->vel[0] / v : 1.0f;
                dz = v > 1e-4f ? -ag->vel[2] / v : 0.0f;
            } else {
                dx /= d;
                dz /= d;
            }
            const float out[3] = {body->npos[0] + dx * reach, ag->npos[1], body->npos[2] + dz * reach};
            ag->corridor.movePosition(out, query_, crowd_->getFilter(ag->params.queryFilterType));
            std::memcpy(ag->npos, ag->corridor.getPos(), sizeof(float) * 3);
        }
    }
}

// A walker near the end of its path that the others hold off it is as near as it can come, and
// has arrived there. Those standing close by (the player beside a client's spot) stop it short:
// the crowd's spacing and avoidance leave it nothing to walk within a few radii of the end. A body
// standing on the end (nearer to it than the walker's stopping distance plus the two radii) holds
// it at the body's edge for good.
bool NavMesh::heldShort(const NavAgent* a, const dtCrowdAgent& ag, bool atEnd, float left) const {
    // Held: the velocity the crowd picks for it, spacing and avoidance included, is next to
    // nothing. Slowing to its end on its own it walks faster until it is there.
    constexpr float kStill = 0.1f;  // m/s
    if (!atEnd || ag.nneis == 0) return false;  // nobody near, or the end not yet in sight
    if (left <= 4 * ag.params.radius && ag.nvel[0] * ag.nvel[0] + ag.nvel[2] * ag.nvel[2] < kStill * kStill) return true;
    constexpr float kEdge = 0.05f;  // m: keepOffBodies leaves it at the edge, the step a little off it
    const auto flat = [](const float* p, const float* q) {
        const float dx = p[0] - q[0], dz = p[2] - q[2];
        return std::sqrt(dx * dx + dz * dz);
    };
    // A body holding it at its edge is among its neighbours.
    for (int k = 0; k < ag.nneis; ++k) {
        const dtCrowdAgent& body = *crowd_->getAgent(ag.neis[k].idx);
        const auto* b = static_cast<const NavAgent*>(body.params.userData);
        if (!b || !b->followsObject()) continue;
        const float reach = reachOf(ag, body);
        if (reach > 0 && flat(ag.npos, body.npos) <= reach + kEdge &&
            flat(ag.targetPos, body.npos) < reach + std::max(a->stoppingDistance, 0.05f))
            return true;
    }
    return false;
}

void NavMesh::leaveCrowd(NavAgent* a) {
    if (a->crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
    a->resting_ = false;
}

// A resting agent is marked invalid for the crowd's step: Detour then skips its steering,
// avoidance, collisions and movement, while the others still find it as a neighbour.
void NavMesh::rest(NavAgent* a) {
    if (a->crowdIndex_ < 0 || !crowd_ || a->resting_) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
    if (!ag || !ag->active) return;
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    std::fill(ag->vel, ag->vel + 3, 0.0f);
    std::fill(ag->nvel, ag->nvel + 3, 0.0f);
    std::fill(ag->dvel, ag->dvel + 3, 0.0f);
    a->resting_ = true;
}

void NavMesh::wake(NavAgent* a) {
    if (a->crowdIndex_ < 0 || !crowd_ || !a->resting_ || a->followsObject()) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
    if (ag && ag->active) ag->state = DT_CROWDAGENT_STATE_WALKING;
    a->resting_ = false;
}

std::size_t NavMesh::restingCount() const {
    return static_cast<std::size_t>(std::count_if(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->resting_; }));
}

void NavMesh::applyParams(NavAgent* a) {
    if (a->crowdIndex_ < 0 || !crowd_) return;
    const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
    if (!ag || !ag->active) return;
    dtCrowdAgentParams p = ag->params;
    float maxSpeed = a->isStopped ? 0.0f : a->speed;
    if (p.maxSpeed == maxSpeed && p.maxAcceleration == a->acceleration && p.radius == a->radius &&
        p.height == a->height)
        return;
    p.maxSpeed = maxSpeed;
    p.maxAcceleration = a->acceleration;
    p.radius = a->radius;
    p.height = a->height;
    p.collisionQueryRange = a->radius * kNeighbourRange;
    p.pathOptimizationRange = a->radius * 30;
    crowd_->updateAgentParameters(a->crowdIndex_, &p);
}

unsigned char NavMesh::walkFlags(NavAgent* a, bool busy) const {
    const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
    unsigned char flags = kWalkFlags;
    // A small crowd is cheap: it does all of its work at every step.
    if (busy && (a->steps_++ + static_cast<unsigned>(a->crowdIndex_)) % kShortcutEvery != 0) flags &= ~DT_CROWD_OPTIMIZE_VIS;
    // Avoidance samples velocities against the agents nearby (those found at the last step);
    // with none in range the path alone steers, and the sampling would only cost.
    if (ag->nneis == 0) return flags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
    if (!busy) return flags;
    // In a busy crowd, with nobody on a meeting course the path alone steers and separation
    // keeps the spacing.
    bool meeting = false;
    for (int k = 0; k < ag->nneis && !meeting; ++k) {
        const dtCrowdAgent* b = crowd_->getAgent(ag->neis[k].idx);
        const glm::vec2 at(b->npos[0] - ag->npos[0], b->npos[2] - ag->npos[2]);
        const glm::vec2 closing(b->vel[0] - ag->dvel[0], b->vel[2] - ag->dvel[2]);
        const float c2 = glm::dot(closing, closing);
        const float when = c2 > 1e-6f ? std::clamp(-glm::dot(at, closing) / c2, 0.0f, kMeetingHorizon) : 0.0f;
        const glm::vec2 nearest = at + closing * when;
        const float touch = ag->params.radius + b->params.radius + kTouchMargin;
        meeting = glm::dot(nearest, nearest) < touch * touch;
    }
    if (!meeting) flags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    return flags;
}

void NavMesh::afterRoutines() {
    float dt = static_cast<float>(Time::deltaTime());
    if (dt <= 0 || agents_.empty()) return;
    update(dt);
}

void NavMesh::update(float dt) {
    if (agents_.empty() || dt <= 0) return;
    // Bodies alone give no reason to build a mesh that is due for building: the next walker will.
    const bool walkers = std::any_of(agents_.begin(), agents_.end(), [](const NavAgent* a) { return !a->followsObject(); });
    if ((!walkers && (dirty_ || !built())) || !ensureBuilt()) return;
    int awake = 0;
    for (NavAgent* a : agents_) {
        applyParams(a);
        awake += a->crowdIndex_ >= 0 && !a->resting_ ? 1 : 0;
    }
    // Bodies follow every frame, so a walker that wakes sees where they are and how they move.
    followBodies(dt);
    if (awake == 0) {  // everyone rests: the crowd has nothing to do
        unstepped_ = 0;
        return;
    }
    if (awake >= kBusyCrowd) {
        unstepped_ += dt;
        if (unstepped_ < kBusyStep * 0.999f) {
            coast(dt);
            return;
        }
        dt = unstepped_;
    }
    unstepped_ = 0;
    while (dt > 0) {
        float h = std::min(dt, kMaxStep);
        for (NavAgent* a : agents_) {
            if (a->crowdIndex_ < 0 || a->resting_) continue;
            crowd_->getEditableAgent(a->crowdIndex_)->params.updateFlags = walkFlags(a, awake >= kBusyCrowd);
        }
        crowd_->update(h, nullptr);
        keepOffBodies();
        dt -= h;

        for (NavAgent* a : agents_) {
            if (a->crowdIndex_ < 0 || a->resting_) continue;
            dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
            if (!ag || !ag->active) continue;
            Transform& t = a->transform();
            t.setPosition(toVec(ag->npos) - glm::vec3(0, heightOffset(), 0));
            glm::vec2 v(ag->vel[0], ag->vel[2]);
            if (a->updateRotation && glm::dot(v, v) > 0.01f) {
                // Turn about the vertical toward the walking direction, at most angularSpeed.
                float want = PortableMath::atan2(v.x, v.y);
                glm::vec3 f = t.forward();
                float have = PortableMath::atan2(f.x, f.z);
                float diff = std::remainder(want - have, 2.0f * glm::pi<float>());
                float maxTurn = glm::radians(a->angularSpeed) * h;
                float yaw = have + std::clamp(diff, -maxTurn, maxTurn);
                t.setRotation(PortableMath::angleAxis(yaw, glm::vec3(0, 1, 0)));
            }
            // Arrival: the end of the path is within the stopping distance, or the others hold
            // the walker off it.
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                bool atEnd = ag->ncorners == 0 || (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
                const float left = atEnd ? a->remainingDistance() : 1e9f;
                const bool there = left <= std::max(a->stoppingDistance, 0.05f);
                if (there || heldShort(a, *ag, atEnd, left)) {
                    a->arrivedShort_ = !there;
                    crowd_->resetMoveTarget(a->crowdIndex_);
                    std::fill(ag->vel, ag->vel + 3, 0.0f);
                    std::fill(ag->nvel, ag->nvel + 3, 0.0f);
                    std::fill(ag->dvel, ag->dvel + 3, 0.0f);
                }
            }
            const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED;
            if (idle && ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] < 1e-4f) rest(a);
        }
    }
}

}  // namespace sr
