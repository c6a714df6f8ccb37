/*
 * Tests trigger contacts, ray and box queries and capsule movement against the engine's physics
 * world. Contact tests place boxed objects, run frames of one physics step and compare the text
 * that probe components wrote into a shared journal; reading the journal also empties it, so an
 * expectation covers just the steps since the last read. Expected strings fix the order of reports
 * as well as their content. The query and walking tests call the world directly after creating
 * volumes, without running a step first.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace sr::test {
namespace {

constexpr double kStep = Time::kFixedStep;  // one frame of this length runs exactly one physics step

// Writes "name:enter:OtherTag" and so on into a journal.
class Probe : public Behaviour {
public:
    // The journal is borrowed, not owned: probes on different objects write into the same one,
    // which is what makes the order of reports across objects testable.
    Probe(Journal* j, std::string n) : j_(j), n_(std::move(n)) {}
    void onTriggerEnter(Volume& o) override { j_->add(n_ + ":enter:" + o.tag()); }
    void onTriggerStay(Volume& o) override { j_->add(n_ + ":stay:" + o.tag()); }
    void onTriggerLeave(Volume& o) override { j_->add(n_ + ":leave:" + o.tag()); }

private:
    Journal* j_;
    std::string n_;
};

// Fixture for the contact tests, and the base of the query and walking fixtures. Its journal is
// handed by address to the probes that body() adds.
class Physics : public EngineTest {
protected:
    // Makes an object with one box volume and one probe. In a journal line the part before the
    // first colon is the name of the object being told, and the last part is the tag of the other
    // object, so "zone:enter:Player" means that zone was told about the volume tagged Player.
    SceneObject* body(const std::string& name, const std::string& tag, glm::vec3 pos, bool trigger,
                      glm::vec3 size = glm::vec3(1)) {
        auto* o = SceneObject::create(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        o->add<Volume>(size, trigger);
        o->add<Probe>(&j, name);
        return o;
    }
    void step() { frames(1, kStep); }
    // Returns the journal joined into one string and clears it. Call it even when the text is of
    // no interest, or old lines would show up in the next expectation.
    std::string take() {
        std::string s = j.joined();
        j.lines.clear();
        return s;
    }
    Journal j;
};

TEST_F(Physics, EnterStayLeaveReachBothObjectsWithTheOtherVolume) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true, glm::vec3(2));
    auto* player = body("player", "Player", {5, 0, 0}, false);
    // The zone spans x -1..1 and the player 4.5..5.5, so this step finds no contact.
    step();
    EXPECT_EQ(take(), "");

    player->transform().setPosition({1.2f, 0, 0});  // faces 0.3 m into the zone
    step();
    EXPECT_EQ(take(), "zone:enter:Player player:enter:Zone");
    // The step that reports enter gives no stay; each later step with the contact still open gives
    // one stay per side, hence two rounds for two steps.
    step();
    step();
    EXPECT_EQ(take(), "zone:stay:Player player:stay:Zone zone:stay:Player player:stay:Zone");

    // The player's near face is now at x 1.1 and the zone's face at 1.0, a gap of 0.1 m.
    player->transform().setPosition({1.6f, 0, 0});  // just clear of the zone
    step();
    EXPECT_EQ(take(), "zone:leave:Player player:leave:Zone");
    step();
    EXPECT_EQ(take(), "");
    EXPECT_EQ(PhysicsWorld::current().contactCount(), 0u);
    (void)zone;
}

TEST_F(Physics, OnlyPairsWithATriggerTouch) {
    body("a", "A", {0, 0, 0}, false);
    body("b", "B", {0.5f, 0, 0}, false);
    step();
    EXPECT_EQ(take(), "") << "two solids report nothing";
    // The new trigger overlaps both solids, giving the pairs a-c and b-c. Within a pair the object
    // created first is told first, so c comes second in both although it is the trigger.
    body("c", "C", {0, 0.5f, 0}, true);
    step();
    EXPECT_EQ(take(), "a:enter:C c:enter:A b:enter:C c:enter:B");
}

TEST_F(Physics, NoFrameMeansNoStepAndTimeScaleZeroMeansNoReports) {
    body("zone", "Zone", {0, 0, 0}, true);
    body("p", "Player", {0, 0, 0}, false);
    // Frame time adds up across frames: 0.01 s is too short for a step, and the second 0.01 s
    // completes it.
    frames(1, 0.01);
    EXPECT_EQ(take(), "") << "half a physics step has not run yet";
    frames(1, 0.01);
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
    Time::setTimeScale(0);
    // The boxes still overlap, so a step here would write stays; an empty journal shows that no
    // step ran in these ten frames.
    frames(10);
    EXPECT_EQ(take(), "");
    // Time scale is set through a static call, not on an object of this test, so it is put back
    // before the test ends.
    Time::setTimeScale(1);
}

// The ways a volume stops being shown: each ends the contact silently, and showing it again
// reports enter afresh (zones are re-armed this way).
struct HideCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // Plain function pointers, so the lambdas given for them cannot capture. Zone and parent are
    // both passed, and a case uses whichever it acts on.
    void (*hide)(SceneObject* zone, SceneObject* parent);
    void (*show)(SceneObject* zone, SceneObject* parent);
};
class HideAndShow : public Physics, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideAndShow, EndsContactWithoutLeaveAndShowingReportsEnterAgain) {
    auto* parent = SceneObject::create("room");
    auto* zone = body("zone", "Zone", {0, 0, 0}, true, glm::vec3(2));
    zone->setParent(parent);
    body("player", "Player", {0, 0, 0}, false);
    step();
    EXPECT_EQ(take(), "zone:enter:Player player:enter:Zone");

    GetParam().hide(zone, parent);
    // Two steps are run so that neither a leave reported late nor a stray stay could slip past the
    // check.
    step();
    step();
    EXPECT_EQ(take(), "") << "no leave, no stay while hidden";
    EXPECT_EQ(PhysicsWorld::current().contactCount(), 0u);

    GetParam().show(zone, parent);
    step();
    EXPECT_EQ(take(), "zone:enter:Player player:enter:Zone");
}

// The boxes overlap at both steps, so comparing overlaps from step to step would give a stay here.
// Enter is expected because hiding must end the contact at once, even if the volume is back before
// the next step.
TEST_P(HideAndShow, HidingAndShowingBetweenStepsStillReportsEnterAgain) {
    auto* parent = SceneObject::create("room");
    auto* zone = body("zone", "Zone", {0, 0, 0}, true, glm::vec3(2));
    zone->setParent(parent);
    body("player", "Player", {0, 0, 0}, false);
    step();
    // Drops the first enter so that the last check sees just the second one.
    take();
    GetParam().hide(zone, parent);
    GetParam().show(zone, parent);
    step();
    EXPECT_EQ(take(), "zone:enter:Player player:enter:Zone");
}

INSTANTIATE_TEST_SUITE_P(
    Physics, HideAndShow,
    ::testing::Values(
        HideCase{"DisableVolume", [](SceneObject* z, SceneObject*) { z->get<Volume>()->setEnabled(false); },
                 [](SceneObject* z, SceneObject*) { z->get<Volume>()->setEnabled(true); }},
        HideCase{"DeactivateObject", [](SceneObject* z, SceneObject*) { z->setActive(false); },
                 [](SceneObject* z, SceneObject*) { z->setActive(true); }},
        HideCase{"DeactivateParent", [](SceneObject*, SceneObject* p) { p->setActive(false); },
                 [](SceneObject*, SceneObject* p) { p->setActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, DestroyedVolumeEndsContactWithoutLeave) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    body("player", "Player", {0, 0, 0}, false);
    step();
    take();
    destroy(zone);
    step();  // destruction happens at the end of this frame, after its physics step
    EXPECT_EQ(take(), "zone:stay:Player player:stay:Zone");
    step();
    EXPECT_EQ(take(), "");
    // The player's volume is the one left.
    EXPECT_EQ(PhysicsWorld::current().volumes().size(), 1u);
}

TEST_F(Physics, VolumesOfOneObjectNeverTouchButParentAndChildDo) {
    auto* car = body("car", "Car", {0, 0, 0}, true);
    // It overlaps the trigger on the same object, and a trigger with a solid would pair if the two
    // belonged to different objects.
    car->add<Volume>(glm::vec3(1), false);  // a second box on the same object
    step();
    EXPECT_EQ(take(), "");
    // The wheel gets no probe, so just the car's side of the contact can appear in the journal.
    auto* wheel = SceneObject::create("wheel", car);
    wheel->setTag("Wheel");
    wheel->add<Volume>(glm::vec3(0.5f), false);
    step();
    // Two volumes of the car overlap the wheel: the trigger pairs with it, the solid does not.
    EXPECT_EQ(take(), "car:enter:Wheel");
}

TEST_F(Physics, OnlyShownComponentsAreTold) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    body("p", "Player", {0, 0, 0}, false);
    // The probe is switched off but the volume is not: the contact still forms, and the player's
    // side is still told.
    zone->get<Probe>()->setEnabled(false);
    step();
    EXPECT_EQ(take(), "p:enter:Zone");
}

TEST_F(Physics, OrientedBoxesTouchOnlyWhereTheyReallyOverlap) {
    // A 2 m cube turned 45 degrees about y reaches 1.414 m along x; its axis-aligned bounds
    // would also reach the diagonal corner region where it does not.
    auto* zone = body("zone", "Zone", {0, 0, 0}, true, glm::vec3(2));
    zone->transform().setEulerAngles({0, 45, 0});
    // The turned box covers |x| + |z| up to 1.414. The player's nearest corner is at 1.2, 1.2,
    // which sums to 2.4 and is outside, yet 1.2 on each axis is within the bounds.
    auto* p = body("p", "Player", {1.3f, 0, 1.3f}, false, glm::vec3(0.2f));
    step();
    EXPECT_EQ(take(), "") << "inside the bounds, outside the turned box";
    // The near face is now at x 1.2 with z 0, a sum of 1.2, so the box's corner reaches into the
    // player.
    p->transform().setPosition({1.3f, 0, 0});
    step();
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
}

TEST_F(Physics, ScaleAndCenterPlaceTheBox) {
    auto* zone = body("zone", "Zone", {10, 0, 0}, true);
    zone->get<Volume>()->center = {0, 0, 5};
    // Centre 5 times 4 puts the middle at z 20, and size 1 times 4 gives 2 m either way. With an
    // unscaled centre the box would span 3..7 and miss the player.
    zone->transform().setLocalScale({1, 1, 4});  // box spans z 18..22 (centre scaled too)
    auto* p = body("p", "Player", {10, 0, 21.5f}, false, glm::vec3(0.1f));
    step();
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
    // The player now spans z 17.75..17.85, just short of the box's end at 18.
    p->transform().setPosition({10, 0, 17.8f});
    step();
    EXPECT_EQ(take(), "zone:leave:Player p:leave:Zone");
}

// A component that does something disruptive when it is told of an entry.
class Disrupter : public Behaviour {
public:
    // May be left empty, in which case an entry does nothing. It can hold a capturing lambda, so a
    // test can reach its own objects from inside the callback.
    std::function<void(Volume&)> onEnter;
    void onTriggerEnter(Volume& o) override {
        if (onEnter) onEnter(o);
    }
};

TEST_F(Physics, CallbacksMayDestroyHideOrAddVolumesMidStep) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true, glm::vec3(4));
    std::vector<SceneObject*> others;
    // Five solids share the zone's position. They pair with the zone but not with each other, so
    // the zone has several contacts beginning in the same step.
    for (int i = 0; i < 5; ++i) others.push_back(body("o" + std::to_string(i), "O" + std::to_string(i), {0, 0, 0}, false));
    auto* d = zone->add<Disrupter>();
    d->onEnter = [&](Volume& other) {
        // Destroy the next one, hide the one after, and make a new overlapping volume.
        if (other.tag() == "O0") {
            destroy(others[1]);
            others[2]->setActive(false);
            body("late", "Late", {0, 0, 0}, false);
        }
    };
    step();
    std::string first = take();
    EXPECT_NE(first.find("o0:enter:Zone"), std::string::npos);
    EXPECT_NE(first.find("o1:enter:Zone"), std::string::npos) << "destruction is deferred to the end of the frame";
    EXPECT_EQ(first.find("o2:"), std::string::npos) << "a volume hidden mid-step gets no more reports";
    EXPECT_EQ(first.find("Late"), std::string::npos) << "a volume made mid-step joins at the next step";
    // By now o1 has been destroyed, o2 is hidden and the late volume has joined the world. Neither
    // of the two lost contacts may show up as a leave.
    step();
    std::string second = take();
    EXPECT_NE(second.find("zone:enter:Late"), std::string::npos);
    EXPECT_EQ(second.find("O1"), std::string::npos);
    EXPECT_EQ(second.find("leave"), std::string::npos);
}

TEST_F(Physics, DisablingOwnVolumeInEnterStopsTheReportToTheOtherSide) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    body("p", "Player", {0, 0, 0}, false);
    // Added after the zone's probe, which still records the entry; the disabling cuts off the
    // report to the player, not the one to the zone.
    auto* d = zone->add<Disrupter>();
    d->onEnter = [zone](Volume&) { zone->get<Volume>()->setEnabled(false); };
    step();
    EXPECT_EQ(take(), "zone:enter:Player") << "the player's side is told nothing of a contact that already ended";
    step();
    EXPECT_EQ(take(), "");
}

TEST_F(Physics, SceneLoadAskedForInACallbackFreesEveryVolumeSilently) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    body("p", "Player", {0, 0, 0}, false);
    bool loaded = false;
    // The new scene creates no objects, so any volume counted at the end would be left over from
    // the old one.
    engine->scenes().registerScene("Next", [&] { loaded = true; });
    auto* d = zone->add<Disrupter>();
    d->onEnter = [&](Volume&) { engine->scenes().load("Next"); };
    step();
    // The load is asked for in the middle of the first frame. A second frame is run before
    // checking, so the test does not depend on which of the two carries the load out.
    step();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(PhysicsWorld::current().volumes().size(), 0u);
    EXPECT_EQ(PhysicsWorld::current().contactCount(), 0u);
}

// Each volume's mask must hold the other's layer; a trigger with an empty mask touches nothing.
struct LayerCase {
    const char* name;
    // A layer is a number, while a mask is a set of layers with one bit each, built with
    // Volume::bit().
    int zoneLayer;
    std::uint32_t zoneMask;
    int bodyLayer;
    std::uint32_t bodyMask;
    bool touch;
};
class Layers : public Physics, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(Layers, DecideWhichPairsTouch) {
    const LayerCase& c = GetParam();
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    auto* player = body("player", "Player", {0, 0, 0}, false);
    // Set before the first step, so the first pass already works with the case's values and no
    // earlier contact has to be undone.
    zone->get<Volume>()->layer = c.zoneLayer;
    zone->get<Volume>()->mask = c.zoneMask;
    player->get<Volume>()->layer = c.bodyLayer;
    player->get<Volume>()->mask = c.bodyMask;
    step();
    EXPECT_EQ(take(), c.touch ? "zone:enter:Player player:enter:Zone" : "");
}

// One refusing side is enough to prevent a contact. In BodyIgnoresTheZonesLayer the zone accepts
// layer 1, but the body's mask lacks bit 2, the zone's layer, so nothing touches. Layer 40 does
// not fit a 32-bit mask, so even a mask of every layer does not hold it.
INSTANTIATE_TEST_SUITE_P(
    Physics, Layers,
    ::testing::Values(LayerCase{"Defaults", 0, Volume::kEveryLayer, 0, Volume::kEveryLayer, true},
                      LayerCase{"ZoneListensToThePlayersLayer", 2, Volume::bit(1), 1, Volume::kEveryLayer, true},
                      LayerCase{"ZoneListensToAnotherLayer", 2, Volume::bit(3), 1, Volume::kEveryLayer, false},
                      LayerCase{"BodyIgnoresTheZonesLayer", 2, Volume::kEveryLayer, 1, ~Volume::bit(2), false},
                      LayerCase{"EmptyMaskTouchesNothing", 0, 0, 0, Volume::kEveryLayer, false},
                      LayerCase{"LayerOutOfRangeIsOnNoLayer", 40, Volume::kEveryLayer, 0, Volume::kEveryLayer, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics, ChangingLayersMasksOrShapeIsSeenAtTheNextStep) {
    auto* zone = body("zone", "Zone", {0, 0, 0}, true);
    // The player spans x 2.5..3.5 and the zone -0.5..0.5. Widening the zone to 8 takes it to x 4,
    // past the player.
    auto* p = body("p", "Player", {3, 0, 0}, false);
    step();
    EXPECT_EQ(take(), "");
    zone->get<Volume>()->size = {8, 1, 1};  // now reaches the player
    step();
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
    p->get<Volume>()->mask = 0;  // a rule change ends the contact as a leave
    step();
    EXPECT_EQ(take(), "zone:leave:Player p:leave:Zone");
    p->get<Volume>()->mask = Volume::kEveryLayer;
    step();
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
    zone->get<Volume>()->isTrigger = false;  // two solids
    step();
    EXPECT_EQ(take(), "zone:leave:Player p:leave:Zone");
    zone->get<Volume>()->isTrigger = true;
    // Being a trigger again would bring back the enter, but the box has moved to y 4.5..5.5 while
    // the player ends at 0.5, so the step stays silent.
    zone->get<Volume>()->center = {0, 5, 0};
    step();
    EXPECT_EQ(take(), "");
}

TEST_F(Physics, MovingAParentMovesTheVolumesBelowIt) {
    auto* room = SceneObject::create("room");
    auto* zone = body("zone", "Zone", {10, 0, 0}, true);
    zone->setParent(room);
    body("p", "Player", {0, 0, 0}, false);
    step();
    EXPECT_EQ(take(), "");
    // The zone's own transform is left alone: its x of 10 under a room now at -10 puts it at 0, on
    // the player.
    room->transform().setPosition({-10, 0, 0});
    step();
    EXPECT_EQ(take(), "zone:enter:Player p:enter:Zone");
}

// Volumes that keep their pose are neither boxed nor tested again: a pass costs what moved.
TEST_F(Physics, StandingVolumesAreNotTestedAgain) {
    // A grid of ten by six unit boxes, 3 m apart. The gaps matter: these are triggers, so
    // neighbours that overlapped would form contacts of their own.
    for (int i = 0; i < 60; ++i) body("zone" + std::to_string(i), "Zone", {static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3}, true);
    // Spans 0.25..0.75 in x and z and so overlaps just zone0, which ends at 0.5.
    auto* p = body("p", "Player", {0.5f, 0, 0.5f}, false, glm::vec3(0.5f));
    auto& world = PhysicsWorld::current();
    step();
    // The first pass boxes every new volume: 60 zones and the player.
    EXPECT_EQ(world.lastPass().refreshed, 61u);
    take();
    step();
    EXPECT_EQ(world.lastPass().refreshed, 0u);
    // An open contact between standing volumes is carried over without a new test, and still
    // reports its stay below.
    EXPECT_EQ(world.lastPass().pairTests, 0u);
    EXPECT_EQ(take(), "zone0:stay:Player p:stay:Zone");
    // The player now spans x 3.25..3.75, out of zone0 and into zone1, which covers 2.5..3.5. The
    // journal must show the leave before the enter.
    p->transform().setPosition({3.5f, 0, 0.5f});
    step();
    EXPECT_EQ(world.lastPass().refreshed, 1u);
    EXPECT_LE(world.lastPass().pairTests, 9u) << "only the zones near the player";
    EXPECT_EQ(take(), "zone0:leave:Player p:leave:Zone zone1:enter:Player p:enter:Zone");
}

// Stays reach the components that have a stay callback; a pair whose objects have none costs
// nothing, until such a component is added.
TEST_F(Physics, StaysCostNothingWithoutAStayCallback) {
    // Built by hand because body() would add a probe, and with it a stay callback.
    auto* zone = SceneObject::create("zone");
    zone->add<Volume>(glm::vec3(2), true);
    auto* p = SceneObject::create("p");
    p->setTag("Player");
    p->add<Volume>(glm::vec3(1), false);
    auto& world = PhysicsWorld::current();
    step();
    step();
    // The first step opens the contact and the second tries a stay. Finding no listener is
    // remembered, so the count drops to 0 from the third step on.
    EXPECT_EQ(world.lastPass().stayReports, 1u) << "the first stay finds nobody listening";
    step();
    EXPECT_EQ(world.lastPass().stayReports, 0u);
    // Adding a component that listens must undo that memory, or this contact would never report a
    // stay again.
    zone->add<Probe>(&j, "zone");
    step();
    EXPECT_EQ(take(), "zone:stay:Player");
    EXPECT_EQ(world.lastPass().stayReports, 1u);
}

// ---- queries ----

class Queries : public Physics {};

TEST_F(Queries, RaycastFindsTheNearestVolume) {
    body("far", "Far", {0, 0, 10}, false);
    body("near", "Near", {0, 0, 5}, false);
    body("zone", "Zone", {0, 0, 2}, true);
    body("aside", "Aside", {3, 0, 1}, false);
    auto& w = PhysicsWorld::current();
    RaycastHit hit;
    // The direction has length 2 on purpose: distance is still in metres along the ray. The zone's
    // front face is at 2 - 0.5 = 1.5, and the normal points back towards the origin.
    ASSERT_TRUE(w.raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.volume->tag(), "Zone");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    ASSERT_TRUE(w.raycast({0, 0, 0}, {0, 0, 1}, 100, hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.volume->tag(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // The nearest solid face is at 4.5, so a limit of 4.4 ends just before it.
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, 1}, 4.4f, hit, QueryTriggers::Ignore)) << "beyond maxDist";
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 1, 0}, 100, hit));
    EXPECT_FALSE(w.raycast({0, 0, 0}, {0, 0, -1}, 100, hit)) << "behind the origin";
}

TEST_F(Queries, RaycastFromInsideAVolumeSeesPastIt) {
    body("zone", "Zone", {0, 0, 0}, true, glm::vec3(4));
    auto* me = body("me", "Player", {0, 0, 0}, false);
    body("wall", "Wall", {0, 0, 6}, false);
    RaycastHit hit;
    // The ray starts inside both the zone and the player. The player is passed as the object to
    // ignore, but the zone is not and triggers are included, so it is skipped because the origin
    // lies in it.
    ASSERT_TRUE(PhysicsWorld::current().raycast({0, 0, 0}, {0, 0, 1}, 100, hit, QueryTriggers::Include, me));
    EXPECT_EQ(hit.volume->tag(), "Wall");
}

TEST_F(Queries, RaycastHitsATurnedBoxOnItsFace) {
    auto* o = body("box", "Box", {0, 0, 5}, false, glm::vec3(2));
    o->transform().setEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::current().raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f) << "the corner points at the ray";
    ASSERT_TRUE(PhysicsWorld::current().raycast({0.5f, 0, 0}, {0, 0, 1}, 100, hit));
    // The face slopes at 45 degrees, so 0.5 m to the side the surface lies 0.5 m further away: 5 -
    // 1.414 + 0.5 = 4.086.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f) + 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);
}

TEST_F(Queries, OverlapBoxReturnsTheVolumesATurnedGhostTouches) {
    body("ramp", "Ramp", {0, 0, 0}, false, {4, 1, 2});
    body("hurdle", "RampHurdle", {5, 0, 0}, true, {1, 1, 1});
    body("floor", "Floor", {0, -1, 0}, false, {20, 0.5f, 20});
    auto& w = PhysicsWorld::current();
    // Sorts the tags so that the checks do not depend on the order in which the world returns
    // volumes.
    auto tags = [](const std::vector<Volume*>& vs) {
        std::vector<std::string> t;
        for (auto* v : vs) t.push_back(v->tag());
        std::sort(t.begin(), t.end());
        return t;
    };
    using V = std::vector<std::string>;
    // The second argument holds half extents: 0.6 about x 2.5 spans 1.9..3.1 and reaches the ramp,
    // which ends at 2. With 2.1 the box spans 0.4..4.6 and also reaches the hurdle, which starts
    // at 4.5.
    EXPECT_EQ(tags(w.overlapBox({2.5f, 0, 0}, {0.6f, 0.4f, 0.4f})), (V{"Ramp"}));
    EXPECT_EQ(tags(w.overlapBox({2.5f, 0, 0}, {2.1f, 0.4f, 0.4f})), (V{"Ramp", "RampHurdle"}));
    // A long ghost turned 90 degrees lies along z, clear of both.
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Unturned, this box would span x 0.6..4.6 and touch both. Turned, it covers just 2.2..3.0 in
    // x, between the ramp's end and the hurdle.
    EXPECT_EQ(tags(w.overlapBox({2.6f, 0, 0}, {2.0f, 0.4f, 0.4f}, turned)), V{});
    EXPECT_EQ(tags(w.overlapBox({5, 0, 0}, {0.2f, 0.2f, 0.2f}, glm::quat(1, 0, 0, 0), QueryTriggers::Ignore)), V{});
    // The box spans y -1.3..-0.3, which takes in the floor's top at -0.75 and the ramp's underside
    // at -0.5.
    EXPECT_EQ(tags(w.overlapBox({0, -0.8f, 0}, {0.5f, 0.5f, 0.5f})), (V{"Floor", "Ramp"}));
}

// ---- walking ----

class Walking : public Physics {
protected:
    void SetUp() override {
        Physics::SetUp();
        // The floor's top is at y 0, so a walker standing on it has y 0: moveCapsule takes and
        // returns the position of the feet, not the capsule's middle.
        body("floor", "Floor", {0, -0.25f, 0}, false, {40, 0.5f, 40});
        body("wall", "Wall", {0, 1.5f, 5}, false, {20, 3, 0.2f});  // z 4.9 .. 5.1
    }
    const float r = 0.35f, h = 1.8f;
};

TEST_F(Walking, SlidesAlongAWallAndStandsOnTheFloor) {
    auto& w = PhysicsWorld::current();
    glm::vec3 p{0, 0, 4};
    // Diagonally into the wall: stops at it in z, keeps going in x.
    for (int i = 0; i < 20; ++i) p = w.moveCapsule(p, r, h, {0.1f, 0, 0.1f});
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 4.9f - r, 2e-3f);
    // The check above allows a small difference either way; this one rules out any overlap, so a
    // gap may remain but only on the near side.
    EXPECT_GE(4.9f - (p.z + r), 0.0f) << "never inside the wall";
    EXPECT_NEAR(p.y, 0.0f, 1e-6f) << "feet stay on the floor";
    // Falling onto the floor stops at its top.
    glm::vec3 f = w.moveCapsule({-3, 1, 0}, r, h, {0, -5, 0});
    EXPECT_NEAR(f.y, 0.0f, 2e-3f);
    EXPECT_GE(f.y, 0.0f);
}

TEST_F(Walking, OneLongStepDoesNotTunnelAndLeavingIsFree) {
    auto& w = PhysicsWorld::current();
    // The wall is just 0.2 m thick, so testing the end position of a 50 m move would miss it; the
    // whole path has to be swept.
    glm::vec3 p = w.moveCapsule({0, 0, 0}, r, h, {0, 0, 50});
    EXPECT_NEAR(p.z, 4.9f - r, 2e-3f);
    // Starts from the resting place at the wall. The full 3 m must be covered, so contact with the
    // wall may not hold the walker back.
    glm::vec3 back = w.moveCapsule(p, r, h, {0, 0, -3});
    EXPECT_NEAR(back.z, p.z - 3, 1e-4f);
    // Over the top of the wall nothing blocks.
    glm::vec3 high = w.moveCapsule({0, 3.1f, 0}, r, h, {0, 0, 10});
    EXPECT_NEAR(high.z, 10, 1e-4f);
}

TEST_F(Walking, TriggersAndTheWalkersOwnBodyDoNotBlock) {
    auto& w = PhysicsWorld::current();
    body("zone", "Zone", {0, 1, 2}, true, {4, 2, 1});
    auto* me = body("me", "Player", {0, 0.9f, 0}, false, {0.7f, 1.8f, 0.7f});
    // A child's volume has to be ignored along with its parent's, since the move starts inside
    // both boxes.
    auto* child = SceneObject::create("hands", me);
    child->add<Volume>(glm::vec3(0.5f), false);
    glm::vec3 p = w.moveCapsule({0, 0, 0}, r, h, {0, 0, 3}, me);
    EXPECT_NEAR(p.z, 3, 1e-4f);
    // Coming from x 2, the capsule's centre stops one radius from the body's face at 0.35, so at
    // about 0.7. The child's box ends at 0.25, behind that face, and does not affect the result.
    glm::vec3 q = w.moveCapsule({2, 0, 0}, r, h, {-4, 0, 0});
    EXPECT_NEAR(q.x, 0.35f + r, 2e-3f) << "without ignoring, the body's own box blocks";
}

}  // namespace
}  // namespace sr::test
