/*
 * Tests walking agents on a navigation mesh built from the floor and boxes of a small scene. A
 * test places objects, steps a frame so that agents join the mesh, sends them somewhere and steps
 * on, reading positions, path state and distance left from the agents and asking the mesh directly
 * for paths and nearest points. The mesh is reached through NavMesh::current(), which the agents
 * and the direct queries share. The cases cover arrival, obstacles, unreachable goals, avoidance
 * between walkers and around the player's body, and changes to the scene while agents walk.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"

namespace sr::test {
namespace {

// A 20 x 20 m floor (top at y = 0) with optional solid boxes standing on it.
class Nav : public EngineTest {
protected:
    // The base set-up runs first because creating scene objects needs the engine it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        auto* floor = SceneObject::create("floor");
        // Positions are box centres: half the 0.2 m thickness above y = -0.1 puts the walking
        // surface at 0.
        floor->transform().setPosition({0, -0.1f, 0});
        floor->add<NavSurface>(glm::vec3(20, 0.2f, 20));
        floor->add<Volume>(glm::vec3(20, 0.2f, 20));  // its own collision box does not carve it
    }
    // The center is the middle of the box, so a box 2 m high needs y = 1 to stand on the floor.
    SceneObject* box(glm::vec3 center, glm::vec3 size, const char* name = "box") {
        auto* o = SceneObject::create(name);
        o->transform().setPosition(center);
        o->add<Volume>(size);
        return o;
    }
    // The tests step a frame after this before they send the agent anywhere; by then it has joined
    // the mesh.
    NavAgent* agent(glm::vec3 pos, const char* name = "agent") {
        auto* o = SceneObject::create(name);
        o->transform().setPosition(pos);
        return o->add<NavAgent>();
    }
    // Steps 60 Hz frames until the agent has arrived (no path, nothing pending) or time runs out.
    double walk(NavAgent* a, double maxSeconds = 20) {
        double t = 0;
        while (t < maxSeconds) {
            frames(1);
            t += 1.0 / 60;
            if (!a->pathPending() && !a->hasPath()) break;
        }
        return t;
    }
    // Distance on the ground plane only; differences in height do not count.
    static float flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(Nav, AgentWalksToAReachablePointAndArrives) {
    auto* a = agent({-6, 0, -6});
    frames(1);
    ASSERT_TRUE(a->onMesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.05f) << "feet on the floor, not on the mesh above it";
    EXPECT_EQ(a->remainingDistance(), 0.0f) << "no path yet";
    EXPECT_FALSE(a->hasPath());

    ASSERT_TRUE(a->setDestination({6, 0, 6}));
    EXPECT_TRUE(a->pathPending()) << "pending until the crowd has searched";
    // The straight line is 12 times the square root of 2, about 16.97 m, so a useful distance must
    // be given even before the search has finished.
    EXPECT_GT(a->remainingDistance(), 16.0f);
    EXPECT_NEAR(a->destination().x, 6.0f, 0.01f);
    EXPECT_NEAR(a->destination().y, 0.0f, 0.05f);

    frames(30);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    glm::vec3 v = a->velocity();
    EXPECT_NEAR(glm::length(v), a->speed, 0.3f);
    glm::vec3 f = a->transform().forward();
    // The dot product of two unit headings above 0.95 allows about 18 degrees between facing and
    // walking direction.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(v.x, v.z))), 0.95f)
        << "faces where it walks";
    float half = a->remainingDistance();
    // Half a second at full speed is taken off the 16.97 m; the 0.8 m allowance covers the time
    // spent getting up to speed.
    EXPECT_NEAR(half, std::sqrt(2.0f) * 12 - a->speed * 0.5f, 0.8f);

    double t = walk(a);
    EXPECT_LT(t, 20.0) << "arrives";
    EXPECT_LT(flat(a->transform().position(), {6, 0, 6}), 0.1f);
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    EXPECT_FALSE(a->hasPath());
    glm::vec3 rest = a->transform().position();
    frames(60);
    EXPECT_LT(flat(a->transform().position(), rest), 0.01f) << "stays where it arrived";
}

TEST_F(Nav, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    auto* a = agent({-6, 0, 0});
    // The agent counts as arrived once it is within 2 m, so the distance left reads 0 although the
    // goal itself is still that far away.
    a->stoppingDistance = 2;
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    walk(a);
    float d = flat(a->transform().position(), {6, 0, 0});
    EXPECT_GT(d, 1.5f);
    EXPECT_LE(d, 2.05f);
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(Nav, WalksAroundAWallAndNeverOnAnObstacle) {
    // The floor reaches to z = -10 and 10, which leaves a 3 m gap at each end of the wall as the
    // only way across.
    box({0, 1, 0}, {0.4f, 2, 14});  // x -0.2..0.2, z -7..7
    box({5, 0.5f, 5}, {2, 1, 2});
    auto* a = agent({-4, 0, 0});
    frames(1);

    std::vector<glm::vec3> corners;
    // The corners include start and goal, so two of them mean a straight line and a third means a
    // turn.
    ASSERT_TRUE(NavMesh::current().calculatePath({-4, 0, 0}, {4, 0, 0}, &corners));
    EXPECT_GT(corners.size(), 2u) << "a detour around the end of the wall";

    glm::vec3 top;
    // The box top is at y = 1 and the floor lies outside the 0.3 m search distance, so only a
    // walkable top could make this succeed.
    EXPECT_FALSE(NavMesh::current().samplePosition({5, 1, 5}, 0.3f, top)) << "an obstacle's top is not walkable";
    EXPECT_FALSE(NavMesh::current().samplePosition({0, 2, 0}, 0.1f, top));

    ASSERT_TRUE(a->setDestination({4, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 20 && (a->pathPending() || a->hasPath()); ++i) {
        frames(1);
        glm::vec3 p = a->transform().position();
        // Measured only while the agent is beside the wall. Past its end the agent crosses x = 0,
        // which would bring the smallest distance down to nothing.
        if (std::abs(p.z) < 7) closest = std::min(closest, std::abs(p.x));
        EXPECT_LT(p.y, 0.2f) << "stays on the floor";
    }
    EXPECT_LT(flat(a->transform().position(), {4, 0, 0}), 0.1f);
    EXPECT_GT(closest, 0.2f + 0.3f) << "keeps its radius off the wall";
}

TEST_F(Nav, OnlyShownSolidObstacleVolumesCarveTheMesh) {
    // True when a path exists and runs straight. The rebuild comes first so that the answer
    // reflects the flags as just set; the cases below change one condition and put it back before
    // trying the next.
    auto straight = [] {
        std::vector<glm::vec3> corners;
        NavMesh::current().rebuild();
        return NavMesh::current().calculatePath({-4, 0, 0}, {4, 0, 0}, &corners) && corners.size() == 2;
    };
    auto* wall = box({0, 1, 0}, {0.4f, 2, 14});
    EXPECT_FALSE(straight());
    wall->get<Volume>()->navObstacle = false;
    EXPECT_TRUE(straight()) << "opted out";
    wall->get<Volume>()->navObstacle = true;
    wall->get<Volume>()->isTrigger = true;
    EXPECT_TRUE(straight()) << "a trigger zone is walked through";
    wall->get<Volume>()->isTrigger = false;
    wall->get<Volume>()->setEnabled(false);
    EXPECT_TRUE(straight()) << "hidden";
    wall->get<Volume>()->setEnabled(true);
    // The wall's object becomes a walker itself here, with its volume still enabled and still set
    // as an obstacle.
    wall->add<NavAgent>();
    EXPECT_TRUE(straight()) << "a walker's own body";
}

// A solid that marks the mesh instead of carving it (a car's shell, which only the player's body
// meets): clients walk through it, the body's paths keep off its upright bounds grown by the
// agent radius.
TEST_F(Nav, AMarkingSolidTurnsTheBodysPathsButNotTheCrowds) {
    Volume* wall = box({0, 0.75f, 0}, {1, 1.5f, 12})->get<Volume>();  // x -0.5..0.5, z -6..6
    wall->navObstacle = false;
    wall->navMark = true;
    auto* a = agent({-4, 0, 0});
    frames(1);
    NavMesh& mesh = NavMesh::current();

    std::vector<glm::vec3> crowd, body;
    // Without a walker argument the query answers for the crowd; the same two points are then
    // asked again for the body.
    ASSERT_TRUE(mesh.calculatePath({-4, 0, 0}, {4, 0, 0}, &crowd));
    EXPECT_EQ(crowd.size(), 2u) << "the crowd's way is straight through";
    ASSERT_TRUE(mesh.calculatePath({-4, 0, 0}, {4, 0, 0}, &body, NavMesh::Walker::Body));
    ASSERT_GT(body.size(), 2u) << "the body's goes round an end";
    // Every point of the body's way leaves room for its radius (less a cell's rounding).
    const float reach = mesh.settings.agentRadius - mesh.settings.cellSize * 0.5f;
    float furthest = 0;
    // Checks 21 points on each stretch, not just the corners, because a stretch between two good
    // corners could still cut through the grown box. A point is clear if it is far enough out in x
    // or in z; it need not be both.
    for (std::size_t i = 0; i + 1 < body.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const glm::vec3 p = glm::mix(body[i], body[i + 1], static_cast<float>(k) / 20);
            EXPECT_TRUE(std::abs(p.x) >= 0.5f + reach || std::abs(p.z) >= 6 + reach) << "at " << p.x << ", " << p.z;
            furthest = std::max(furthest, std::abs(p.z));
        }
    // The wall ends at z = 6. Adding the radius and 1 m of slack rules out a needlessly wide
    // detour towards the floor's edge at 10.
    EXPECT_LT(furthest, 6 + mesh.settings.agentRadius + 1.0f) << "round the nearest end, close by";

    glm::vec3 on;
    EXPECT_TRUE(mesh.samplePosition({0, 0, 0}, 0.1f, on)) << "on the crowd's floor";
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 0.1f, on, NavMesh::Walker::Body));
    // The same point with a wider search: 0.1 m finds nothing for the body, while 1 m reaches past
    // the wall's half width of 0.5 m and the radius kept beside it.
    EXPECT_TRUE(mesh.samplePosition({0, 0, 0}, 1.0f, on, NavMesh::Walker::Body));
    EXPECT_GE(std::abs(on.x), 0.5f + reach) << "the nearest point the body can stand on is beside it";

    ASSERT_TRUE(a->setDestination({4, 0, 0}));
    float wide = 0;
    for (int i = 0; i < 60 * 10 && (a->pathPending() || a->hasPath()); ++i) {
        frames(1);
        // The largest sideways step from the line z = 0; going round the wall would bring it to 6
        // or more.
        wide = std::max(wide, std::abs(a->transform().position().z));
    }
    EXPECT_LT(flat(a->transform().position(), {4, 0, 0}), 0.1f);
    EXPECT_LT(wide, 0.5f) << "a client walks straight through";
}

// The body's mesh follows its marks: a car sold, moved or turned on its turntable, and bought again.
struct MarkChange {
    const char* name;
    // Changes the wall. Calling between runs a frame and a path query halfway, so the mesh takes
    // in the intermediate state; without it, hiding and showing again would look like no change at
    // all.
    void (*change)(SceneObject* wall, const std::function<void()>& between);
    bool roundAfter;
};
class NavMarkChange : public Nav, public ::testing::WithParamInterface<MarkChange> {};

TEST_P(NavMarkChange, TheBodysWayFollowsIt) {
    SceneObject* wall = box({0, 0.75f, 0}, {1, 1.5f, 12});
    wall->get<Volume>()->navObstacle = false;
    wall->get<Volume>()->navMark = true;
    frames(1);
    // Counts the corners of the body's way along z = 3, where 2 means straight across. The line is
    // off the middle so that a wall moved or turned can clear it while still standing on the
    // floor.
    auto bodyWay = [] {
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(NavMesh::current().calculatePath({-4, 0, 3}, {4, 0, 3}, &corners, NavMesh::Walker::Body));
        return corners.size();
    };
    ASSERT_GT(bodyWay(), 2u);
    GetParam().change(wall, [&] {
        frames(1);
        bodyWay();
    });
    frames(1);
    if (GetParam().roundAfter)
        EXPECT_GT(bodyWay(), 2u);
    else
        EXPECT_EQ(bodyWay(), 2u);
    const int polys = NavMesh::current().polygonCount();
    std::vector<glm::vec3> crowd;
    EXPECT_TRUE(NavMesh::current().calculatePath({-4, 0, 3}, {4, 0, 3}, &crowd));
    EXPECT_EQ(crowd.size(), 2u);
    EXPECT_EQ(NavMesh::current().polygonCount(), polys) << "the crowd's mesh is not rebuilt";
}

// Each change is judged by whether the wall still crosses z = 3. Moved to z = -8.5, the 12 m wall
// reaches only to z = -2.5, which is 5.5 m short of the line.
INSTANTIATE_TEST_SUITE_P(
    Nav, NavMarkChange,
    ::testing::Values(
        MarkChange{"Hidden", [](SceneObject* w, const std::function<void()>&) { w->get<Volume>()->setEnabled(false); }, false},
        MarkChange{"MovedAside", [](SceneObject* w, const std::function<void()>&) { w->transform().setPosition({0, 0.75f, -8.5f}); },
                   false},
        // Across the way no longer: along it, between z -0.5 and 0.5.
        MarkChange{"TurnedAQuarter",
                   [](SceneObject* w, const std::function<void()>&) {
                       // The 12 m length now runs along x, and the nearest face at z = 0.5 is 2.5
                       // m from the line z = 3.
                       w->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
                   },
                   false},
        MarkChange{"HiddenAndShownAgain",
                   [](SceneObject* w, const std::function<void()>& between) {
                       w->get<Volume>()->setEnabled(false);
                       between();
                       w->get<Volume>()->setEnabled(true);
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// Destinations it cannot reach: the agent keeps standing and nothing searches forever.
struct Unreachable {
    const char* name;
    glm::vec3 target;
};
class NavUnreachable : public Nav, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(NavUnreachable, LeavesTheAgentStanding) {
    // A closed ring of walls around (5, 0, 5), 4 m across inside.
    box({5, 1, 2.8f}, {4.8f, 2, 0.4f});
    // Each wall is 4.8 m long and 0.4 m thick, so the four overlap at the corners: x and z from
    // 2.6 to 7.4 outside, 3 to 7 inside, with no gap left to slip through.
    box({5, 1, 7.2f}, {4.8f, 2, 0.4f});
    box({2.8f, 1, 5}, {0.4f, 2, 4.8f});
    box({7.2f, 1, 5}, {0.4f, 2, 4.8f});
    auto* a = agent({-5, 0, -5});
    frames(1);
    // The refusal comes at once from the call itself, before a frame is stepped, and leaves
    // neither a pending search nor a distance behind.
    EXPECT_FALSE(a->setDestination(GetParam().target));
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    frames(120);
    EXPECT_LT(flat(a->transform().position(), {-5, 0, -5}), 0.01f);
    // Called without a corner list, the query only tells whether the target can be reached.
    EXPECT_FALSE(NavMesh::current().calculatePath({-5, 0, -5}, GetParam().target));

    // A reachable destination still works afterwards.
    EXPECT_TRUE(a->setDestination({-5, 0, 5}));
    walk(a);
    EXPECT_LT(flat(a->transform().position(), {-5, 0, 5}), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Nav, NavUnreachable,
                         ::testing::Values(Unreachable{"InsideAClosedRing", {5, 0, 5}},
                                           Unreachable{"OffTheMesh", {40, 0, 40}},
                                           Unreachable{"FarBelowTheFloor", {0, -10, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Nav, UnreachableDestinationKeepsAWalkingAgentOnItsWay) {
    auto* a = agent({-6, 0, 0});
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(30);
    // x = 60 lies far off the floor, which ends at 10. The refused call must leave the earlier
    // destination in place, and the walk below ends there.
    EXPECT_FALSE(a->setDestination({60, 0, 0}));
    walk(a);
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.1f);
}

TEST_F(Nav, TwoAgentsHeadOnPassEachOther) {
    auto* a = agent({-6, 0, 0}, "a");
    auto* b = agent({6, 0, 0}, "b");
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    ASSERT_TRUE(b->setDestination({-6, 0, 0}));
    float closest = 1e9f;
    // Goes on until both have finished, since one may arrive while the other is still stepping
    // aside; 20 s is the limit.
    for (int i = 0; i < 60 * 20 && (a->hasPath() || b->hasPath() || a->pathPending() || b->pathPending()); ++i) {
        frames(1);
        closest = std::min(closest, flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(flat(b->transform().position(), {-6, 0, 0}), 0.3f);
    EXPECT_GT(closest, 0.5f) << "they step aside (radii add up to 0.7 m)";
}

// The same meeting while eight others walk along the far edge, so the crowd is a busy one that
// samples avoidance only for walkers on a meeting course: these two are on one.
TEST_F(Nav, TwoAgentsHeadOnPassEachOtherInABusyCrowd) {
    std::vector<NavAgent*> others;
    // The eight start from x = -9 to -2.7, 0.9 m apart, which is more than the 0.7 m at which two
    // of them touch.
    for (int i = 0; i < 8; ++i) others.push_back(agent({-9.0f + 0.9f * static_cast<float>(i), 0, 8.5f}, "other"));
    auto* a = agent({-6, 0, 0}, "a");
    auto* b = agent({6, 0, 0}, "b");
    frames(1);
    for (auto* o : others) ASSERT_TRUE(o->setDestination(o->transform().position() + glm::vec3(11, 0, 0)));
    // 11 m at 1.5 m/s takes over 7 s, which keeps all eight walking well past the 3 s asked for
    // below.
    for (auto* o : others) o->speed = 1.5f;
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    ASSERT_TRUE(b->setDestination({-6, 0, 0}));
    float closest = 1e9f;
    int busyFrames = 0;
    for (int i = 0; i < 60 * 20 && (a->hasPath() || b->hasPath() || a->pathPending() || b->pathPending()); ++i) {
        frames(1);
        closest = std::min(closest, flat(a->transform().position(), b->transform().position()));
        // Adds one only for a frame in which all eight have a path, so the count is the time the
        // crowd was at its full size.
        busyFrames += std::count_if(others.begin(), others.end(), [](NavAgent* o) { return o->hasPath(); }) == 8 ? 1 : 0;
    }
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(flat(b->transform().position(), {-6, 0, 0}), 0.3f);
    EXPECT_GT(busyFrames, 60 * 3) << "the others walked while the two met";
    EXPECT_GT(closest, 0.5f) << "they step aside (radii add up to 0.7 m)";
}

// Copies of one template all start on its spot: each joins the crowd on a free spot beside the
// others, none inside a wall, and all can walk from there.
TEST_F(Nav, AgentsMadeOnOneSpotStandApart) {
    box({1.2f, 0.5f, 0}, {0.4f, 1, 6});  // a wall close by on one side
    std::vector<NavAgent*> crowd;
    for (int i = 0; i < 12; ++i) crowd.push_back(agent({0, 0, 0}));
    // All twelve were placed on the same point before this frame; the single frame has to spread
    // them out.
    frames(1);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        ASSERT_TRUE(crowd[i]->onMesh());
        const glm::vec3 p = crowd[i]->transform().position();
        EXPECT_LT(flat(p, {0, 0, 0}), 3.0f) << "near the spot";
        // The wall's near face is at x = 1.2 - 0.2 = 1, and an agent's centre has to stay its own
        // radius in front of that.
        EXPECT_LT(p.x, 1.0f - crowd[i]->radius + 0.05f) << "on this side of the wall";
        // Starting at i + 1 compares each pair once and never an agent with itself.
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GE(flat(p, crowd[j]->transform().position()), crowd[i]->radius + crowd[j]->radius - 0.01f) << i << " " << j;
    }
    EXPECT_TRUE(crowd.back()->setDestination({-6, 0, 6}));
}

// A standing agent leaves the crowd's work; a walker still goes round it, and it walks again
// when sent somewhere.
TEST_F(Nav, StandingAgentsRestAndWalkersGoRoundThem) {
    auto* standing = agent({0, 0, 0}, "standing");
    auto* walker = agent({-6, 0, 0}, "walker");
    frames(1);
    EXPECT_TRUE(standing->resting());
    // Neither agent has been sent anywhere yet, so the later walker is resting as well.
    EXPECT_EQ(NavMesh::current().restingCount(), 2u);
    ASSERT_TRUE(walker->setDestination({6, 0, 0}));
    EXPECT_FALSE(walker->resting());
    const glm::vec3 spot = standing->transform().position();
    float closest = 1e9f;
    for (int i = 0; i < 60 * 20 && (walker->hasPath() || walker->pathPending()); ++i) {
        frames(1);
        closest = std::min(closest, flat(walker->transform().position(), spot));
        EXPECT_TRUE(standing->resting());
    }
    EXPECT_LT(flat(walker->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_GT(closest, standing->radius + walker->radius - 0.15f) << "it stepped round, not through";
    EXPECT_EQ(standing->transform().position(), spot) << "a resting agent is not pushed";
    // Coming to rest may take a few frames after the path has ended.
    frames(5);
    EXPECT_TRUE(walker->resting()) << "arrived and at rest";

    // Sending a resting agent somewhere wakes it within the call, before the next frame.
    ASSERT_TRUE(standing->setDestination({0, 0, 6}));
    EXPECT_FALSE(standing->resting());
    walk(standing);
    EXPECT_LT(flat(standing->transform().position(), {0, 0, 6}), 0.1f);
}

// The player is a body the crowd never steers: a client walking from (-6, 0, 0) to (6, 0, 0)
// goes round it wherever it stands or walks, and the crowd never moves it.
struct PlayerInTheWay {
    const char* name;
    glm::vec3 start;     // where the player stands when the client sets off
    glm::vec3 velocity;  // how the player walks meanwhile (m/s)
    glm::vec3 before{0};  // where the player stood before (off the mesh, say), if not at start
};
class NavPlayer : public Nav, public ::testing::WithParamInterface<PlayerInTheWay> {};

TEST_P(NavPlayer, ClientWalksRoundThePlayer) {
    const PlayerInTheWay& c = GetParam();
    auto* player = SceneObject::create("player");
    // A zero vector means that no earlier place was given, so the origin itself cannot be used as
    // one.
    player->transform().setPosition(c.before == glm::vec3(0) ? c.start : c.before);
    // This kind takes its position from its object, and setDestination refuses it.
    auto* body = player->add<NavAgent>(NavAgent::Kind::FollowedBody);
    auto* client = agent({-6, 0, 0}, "client");
    frames(1);
    EXPECT_FALSE(body->setDestination({6, 0, 0})) << "nobody steers the player";
    // The frame above ran with the player at the earlier place. In the off-mesh case that was z =
    // -15, beyond the floor's edge at -10, so the body has to join the crowd from here on.
    player->transform().setPosition(c.start);
    ASSERT_TRUE(client->setDestination({6, 0, 0}));

    const double dt = 1.0 / 60;
    glm::vec3 at = c.start;
    float closest = 1e9f;
    for (int i = 0; i < 60 * 20 && (client->hasPath() || client->pathPending()); ++i) {
        // The place is kept here and not read back from the player, so a push by the crowd would
        // show up in the exact comparison below. The crossing player, for instance, starts at z =
        // -1.1 and reaches the client's line after about 1.8 s at 0.6 m/s.
        at += c.velocity * static_cast<float>(dt);
        player->transform().setPosition(at);
        frames(1);
        EXPECT_EQ(player->transform().position(), at) << "the crowd never moves the player";
        // Measured against the player's place in this frame, since a moving player makes its
        // starting point useless for this.
        closest = std::min(closest, flat(client->transform().position(), at));
    }
    EXPECT_LT(flat(client->transform().position(), {6, 0, 0}), 0.3f) << "arrives all the same";
    EXPECT_GT(closest, body->radius + client->radius - 0.1f) << "it went round, not through";
}

INSTANTIATE_TEST_SUITE_P(Nav, NavPlayer,
                         ::testing::Values(PlayerInTheWay{"StandingInThePath", {0, 0, 0}, {0, 0, 0}},
                                           PlayerInTheWay{"WalkingAtTheClient", {4, 0, 0}, {-1.5f, 0, 0}},
                                           PlayerInTheWay{"CrossingThePath", {0, 0, -1.1f}, {0, 0, 0.6f}},
                                           PlayerInTheWay{"CameOnFromOffTheMesh", {0, 0, 0}, {0, 0, 0}, {0, 0, -15}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body standing on or beside a walker's goal holds it at the body's edge, and one standing a
// little off it keeps the walker a little short, by the crowd's spacing: there it has arrived, as
// near as it can come, and stops. A body farther off lets it arrive at the goal itself.
struct BodyAtTheGoal {
    const char* name;
    glm::vec3 body;
    bool isShort;  // arrives short of the goal
};
class NavBodyAtTheGoal : public Nav, public ::testing::WithParamInterface<BodyAtTheGoal> {};

TEST_P(NavBodyAtTheGoal, WalkerArrivesBesideTheBodyOrAtItsGoal) {
    const BodyAtTheGoal& c = GetParam();
    const glm::vec3 goal{6, 0, 0};
    auto* player = SceneObject::create("player");
    player->transform().setPosition(c.body);
    auto* body = player->add<NavAgent>(NavAgent::Kind::FollowedBody);
    auto* walker = agent({-6, 0, 0}, "walker");
    frames(1);
    ASSERT_TRUE(walker->setDestination(goal));
    // The distance between the two centres at which walker and body just touch.
    const float reach = body->radius + walker->radius;
    float closest = 1e9f;
    // Declared outside the loop so that the check after it can tell an ended walk from one that
    // ran out of time.
    int i = 0;
    for (; i < 60 * 20 && (walker->hasPath() || walker->pathPending()); ++i) {
        frames(1);
        closest = std::min(closest, flat(walker->transform().position(), c.body));
    }
    ASSERT_LT(i, 60 * 20) << "the walk never ended, " << walker->remainingDistance() << " m short";
    EXPECT_GT(closest, reach - 0.1f) << "it walked into the body";
    EXPECT_EQ(walker->arrivedShort(), c.isShort);
    // Touching the body while it stands up to about one reach from the goal can leave the walker
    // up to two reaches away.
    if (c.isShort) EXPECT_LT(flat(walker->transform().position(), goal), 2 * reach) << "stopped near the goal";
    else EXPECT_LT(flat(walker->transform().position(), goal), 0.1f);
    const glm::vec3 stood = walker->transform().position();
    frames(30);
    EXPECT_LT(flat(walker->transform().position(), stood), 0.01f) << "stays where it stopped";
    EXPECT_TRUE(walker->resting());

    ASSERT_TRUE(walker->setDestination({-6, 0, 0}));
    // Cleared by the call itself; no frame has run since.
    EXPECT_FALSE(walker->arrivedShort()) << "a new walk forgets it";
    walk(walker);
    EXPECT_LT(flat(walker->transform().position(), {-6, 0, 0}), 0.1f);
}

// The bodies stand 0, 0.45, 0.58, 1.2 and 3.5 m from the goal; only the last leaves room for the
// walker to stand on it.
INSTANTIATE_TEST_SUITE_P(Nav, NavBodyAtTheGoal,
                         ::testing::Values(BodyAtTheGoal{"OnTheGoal", {6, 0, 0}, true},
                                           BodyAtTheGoal{"BehindTheGoal", {6.4f, 0, 0.2f}, true},
                                           BodyAtTheGoal{"InFrontOfTheGoal", {5.5f, 0, -0.3f}, true},
                                           BodyAtTheGoal{"NearTheGoal", {6, 0, 1.2f}, true},
                                           BodyAtTheGoal{"FarFromTheGoal", {6, 0, 3.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Along a way with more corners than the crowd looks ahead to, the distance left is the whole
// way's, all along the walk: it shrinks as the walker goes, also where the way turns back.
TEST_F(Nav, RemainingDistanceIsTheWholeWayLeft) {
    // Three walls a floor's length apart, open at alternate ends: up, down, up and down again.
    box({-4, 1, -2}, {0.4f, 2, 16});
    // The outer walls span z from -10 to 6 and this one from -6 to 10, so the openings are at the
    // top, the bottom and the top again, each 4 m wide.
    box({0, 1, 2}, {0.4f, 2, 16});
    box({4, 1, -2}, {0.4f, 2, 16});
    const glm::vec3 goal{8, 0, -8};
    auto* a = agent({-8, 0, -8});
    frames(1);
    ASSERT_TRUE(a->setDestination(goal));
    frames(2);
    // An independent measure: searches afresh from where the agent is now and adds up the lengths
    // between corners. It is compared with the distance that the agent reports for the path it is
    // following.
    auto wayLeft = [&] {
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(NavMesh::current().calculatePath(a->transform().position(), goal, &corners));
        float d = 0;
        for (std::size_t k = 1; k < corners.size(); ++k) d += glm::distance(corners[k - 1], corners[k]);
        return d;
    };
    const float whole = wayLeft();
    ASSERT_GT(whole, 40.0f) << "a serpentine, not the 16 m straight across";
    float last = 1e9f;
    int checks = 0;
    for (int i = 0; i < 60 * 60 && (a->hasPath() || a->pathPending()); ++i) {
        frames(1);
        // Compares once a second, and skips an agent that has just arrived, since the loop
        // condition was tested before the frame was stepped.
        if (i % 60 != 0 || !a->hasPath()) continue;
        const float left = a->remainingDistance();
        SCOPED_TRACE("after " + std::to_string(i / 60) + " s");
        EXPECT_NEAR(left, wayLeft(), 0.5f);
        EXPECT_LT(left, last) << "no shorter than a second ago";
        last = left;
        ++checks;
    }
    // Makes sure that the loop really compared something; a walk that ended early would otherwise
    // pass with few checks or none.
    EXPECT_GT(checks, 10);
    EXPECT_LT(flat(a->transform().position(), goal), 0.1f) << "arrives";
}

TEST_F(Nav, TimeScaleZeroFreezesAgents) {
    auto* a = agent({-6, 0, 0});
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(20);
    glm::vec3 p = a->transform().position();
    Time::setTimeScale(0);
    // Frames still run, but no game time passes in them, so the position has to stay exactly equal
    // and not just close.
    frames(120);
    EXPECT_EQ(a->transform().position(), p);
    Time::setTimeScale(1);
    // A third of a second has to bring more than 0.5 m, which shows that the destination outlasted
    // the freeze.
    frames(20);
    EXPECT_GT(a->transform().position().x, p.x + 0.5f);
}

TEST_F(Nav, StoppedAgentHoldsItsDestination) {
    auto* a = agent({-6, 0, 0});
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(30);
    a->isStopped = true;
    // Gives the agent time to brake before its resting place is noted; only after that must it
    // hold still.
    frames(30);
    glm::vec3 p = a->transform().position();
    frames(60);
    EXPECT_LT(flat(a->transform().position(), p), 0.01f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    walk(a);
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.1f);
}

TEST_F(Nav, WarpMovesOntoTheMeshAndDropsThePath) {
    auto* a = agent({-6, 0, 0});
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(10);
    // The move happens within the call, so the position is checked before another frame runs.
    ASSERT_TRUE(a->warp({3, 0, -3}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(flat(a->transform().position(), {3, 0, -3}), 0.05f);
    // A path that had only been hidden would lead the agent away again during these frames.
    frames(30);
    EXPECT_LT(flat(a->transform().position(), {3, 0, -3}), 0.05f);
    EXPECT_FALSE(a->warp({50, 0, 50}));
}

TEST_F(Nav, HiddenOrDestroyedAgentsLeaveTheCrowd) {
    auto* a = agent({-6, 0, 0}, "a");
    auto* b = agent({-6, 0, 2}, "b");
    frames(1);
    a->setDestination({6, 0, 0});
    b->setDestination({6, 0, 2});
    frames(10);
    a->object()->setActive(false);
    // From here on b is not used again; only a, whose object still exists, is followed further.
    destroy(b->object());
    frames(10);
    EXPECT_EQ(NavMesh::current().agentCount(), 0u);
    glm::vec3 p = a->transform().position();
    a->object()->setActive(true);
    frames(30);
    EXPECT_LT(flat(a->transform().position(), p), 0.05f) << "shown again without a destination";
    EXPECT_TRUE(a->setDestination({6, 0, 0}));
}

TEST_F(Nav, BuiltOnSceneLoadAndRebuiltWhenGroundChanges) {
    engine->scenes().registerScene("Lot", [] {
        // The new ground spans x from 95 to 105, far from the old floor, so a point on one cannot
        // be mistaken for a point on the other.
        auto* ground = SceneObject::create("ground");
        ground->transform().setPosition({100, -0.1f, 0});
        ground->add<NavSurface>(glm::vec3(10, 0.2f, 10));
    });
    engine->scenes().load("Lot");
    frames(1);
    auto& mesh = NavMesh::current();
    EXPECT_TRUE(mesh.built());
    EXPECT_FALSE(mesh.dirty());
    glm::vec3 p;
    EXPECT_TRUE(mesh.samplePosition({100, 0, 0}, 0.5f, p));
    EXPECT_FALSE(mesh.samplePosition({0, 0, 0}, 0.5f, p)) << "the old floor went with the old scene";

    auto* extra = SceneObject::create("extra");
    extra->transform().setPosition({0, -0.1f, 0});
    extra->add<NavSurface>(glm::vec3(4, 0.2f, 4));
    EXPECT_TRUE(mesh.dirty());
    // The query rebuilds a dirty mesh before it answers; no frame is stepped between adding the
    // surface and asking.
    EXPECT_TRUE(mesh.samplePosition({0, 0, 0}, 0.5f, p)) << "rebuilt at first use";
}

TEST_F(Nav, AgentsKeepTheirDestinationsAcrossARebuild) {
    auto* a = agent({-6, 0, 0});
    frames(1);
    ASSERT_TRUE(a->setDestination({6, 0, 0}));
    frames(30);
    // Rebuilds in the middle of the walk, without giving the agent its destination again.
    ASSERT_TRUE(NavMesh::current().rebuild());
    walk(a);
    EXPECT_LT(flat(a->transform().position(), {6, 0, 0}), 0.1f);
}

// Walkers cross the floor side by side in lanes a metre apart, a second rank behind the first.
// A crowd of 8 walkers or more steps at half the frame rate; between its steps they walk on, so
// every walker moves every frame at its pace, and they still arrive and keep apart.
struct CrowdCase {
    const char* name;
    int perRow;     // walkers in each of four rows (two ranks, lanes interleaved)
    bool halfRate;  // while 8 or more walk, the velocities never change on two frames running
};
class NavCrowd : public Nav, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(NavCrowd, WalkersMoveEveryFrameArriveAndKeepApart) {
    const CrowdCase& c = GetParam();
    std::vector<NavAgent*> walkers;
    std::vector<glm::vec3> goals;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < c.perRow; ++i) {
            // With 8 per row the walkers stand 2 m apart, and the last two rows start 1 m further
            // along x, which fills the lanes between. Even rows start at z = -8 and odd rows 1.5 m
            // ahead of them.
            const float x = (row < 2 ? -8.0f : -7.0f) + 16.0f * static_cast<float>(i) / static_cast<float>(c.perRow);
            const float z = row % 2 == 0 ? -8.0f : -6.5f;
            walkers.push_back(agent({x, 0, z}));
            walkers.back()->speed = 1.4f;
            goals.push_back({x, 0, z + 13.0f});
        }
    frames(1);
    for (std::size_t i = 0; i < walkers.size(); ++i) ASSERT_TRUE(walkers[i]->setDestination(goals[i]));
    // Stepped before the first positions and velocities are noted, so the comparisons below start
    // from agents already on their way.
    frames(1);
    std::vector<glm::vec3> last, lastVel;
    for (auto* w : walkers) last.push_back(w->transform().position()), lastVel.push_back(w->velocity());
    int busyRuns = 0, stalls = 0;  // velocities changed in two frames running (a busy crowd: while 8 or more walk)
    bool changedBefore = false;
    float fastest = 0, closest = 1e9f;
    // 13 m at 1.4 m/s takes a little over 9 s, so 25 s leaves ample time for squeezing past one
    // another.
    for (int f = 0; f < 60 * 25; ++f) {
        frames(1);
        bool changed = false;
        int walking = 0;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const glm::vec3 p = walkers[i]->transform().position(), v = walkers[i]->velocity();
            const float moved = flat(p, last[i]);
            // The distance covered in one frame times 60 gives metres per second; catching up on a
            // skipped step in one jump would show here as about twice the pace.
            fastest = std::max(fastest, moved * 60);
            // Walking at more than a slow pace, yet left standing this frame.
            if (glm::length(lastVel[i]) > 0.3f && walkers[i]->hasPath() && moved < 1e-4f) ++stalls;
            changed = changed || v != lastVel[i];
            walking += walkers[i]->hasPath() || walkers[i]->pathPending() ? 1 : 0;
            last[i] = p;
            lastVel[i] = v;
            for (std::size_t j = i + 1; j < walkers.size(); ++j) closest = std::min(closest, flat(p, walkers[j]->transform().position()));
        }
        // Counts frames that changed velocities right after another frame that did. Steps on every
        // second frame give changed, unchanged, changed, so the count stays 0; steps on each frame
        // raise it. The busy case stops counting below 8 walkers, when the full rate returns.
        busyRuns += changed && changedBefore && walking >= (c.halfRate ? 8 : 1) ? 1 : 0;
        changedBefore = changed;
        if (walking == 0) break;
    }
    for (std::size_t i = 0; i < walkers.size(); ++i)
        EXPECT_LT(flat(walkers[i]->transform().position(), goals[i]), 0.5f) << "walker " << i;
    EXPECT_EQ(stalls, 0) << "a walker stood still for a frame";
    // The limit is 1.75 m/s, a quarter above the walking speed.
    EXPECT_LT(fastest, 1.4f * 1.25f) << "m/s at most, in any one frame";
    EXPECT_GT(closest, 0.3f) << "radii add up to 0.7 m: squeezed, never through each other";
    if (c.halfRate) EXPECT_EQ(busyRuns, 0);
    else EXPECT_GT(busyRuns, 0) << "a small crowd steps every frame";
}

// Four rows make 4 and 32 walkers, one crowd on each side of the threshold of 8.
INSTANTIATE_TEST_SUITE_P(Sizes, NavCrowd,
                         ::testing::Values(CrowdCase{"FourWalkers", 1, false}, CrowdCase{"ThirtyTwoWalkers", 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr::test
