/*
 * Checks the life of scene objects and components: creation, showing, hiding, deferred
 * destruction, lookup, templates, transforms, per-type lists and scene loads. Where callbacks
 * matter, recorders write into one journal, the engine is stepped a known number of frames and the
 * joined text is compared, so both the set and the order of calls count. Clearing the journal
 * between steps limits a check to what the last step caused. Transform tests instead compare poses
 * or stamps with values worked out apart from the engine.
 */
#include "EngineFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Template.h"

namespace sr::test {
namespace {

class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, BuildRunsCreatedAndShownInCreationOrderThenFirstFrameNextPhase) {
    Journal j;
    {
        // Callbacks wait for this scope's closing brace, so a component is not called while its
        // tree is half built.
        BuildScope b;
        auto* root = SceneObject::create("root");
        auto* child = SceneObject::create("child", root);
        root->add<Recorder>(&j, "a");
        child->add<Recorder>(&j, "b", true);
        EXPECT_TRUE(j.lines.empty()) << "no callbacks while the tree is being built";
    }
    EXPECT_EQ(j.joined(), "a:created a:shown b:created b:shown");
    j.lines.clear();
    frames(2);
    // Both first-frame calls come before any frame call. The two frame lines are from b alone, as
    // a was made without the flag that records frames.
    EXPECT_EQ(j.joined(), "a:first b:first b:frame b:frame");
}

TEST_F(Lifecycle, NestedActivationFollowsParents) {
    Journal j;
    SceneObject *root, *mid, *leaf;
    {
        BuildScope b;
        root = SceneObject::create("root");
        mid = SceneObject::create("mid", root);
        leaf = SceneObject::create("leaf", mid);
        // Switched off before the scope closes, so the leaf has not had a callback when mid is
        // shown later.
        mid->setActive(false);
        leaf->add<Recorder>(&j, "leaf");
    }
    EXPECT_TRUE(j.lines.empty()) << "an object under an inactive parent is not created";
    EXPECT_FALSE(leaf->activeInScene());

    mid->setActive(true);
    EXPECT_EQ(j.joined(), "leaf:created leaf:shown");
    j.lines.clear();

    root->setActive(false);
    EXPECT_EQ(j.joined(), "leaf:hidden");
    j.lines.clear();
    // An object's own flag is separate from its parents' state. The leaf is already hidden through
    // root, so clearing its flag causes no callback, and root coming back cannot show it.
    leaf->setActive(false);  // stays inactive: no callbacks
    root->setActive(true);
    EXPECT_TRUE(j.lines.empty());
    leaf->setActive(true);
    EXPECT_EQ(j.joined(), "leaf:shown") << "created runs once only";
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotShown) {
    Journal j;
    auto* o = SceneObject::create("o");
    Recorder* r;
    {
        BuildScope b;
        r = o->add<Recorder>(&j, "r", true);
        // Disabling inside the scope takes effect before the callbacks run, so created is called
        // but shown is not. The first-frame call waits for shown as well, which is why it comes
        // only after the later enable.
        r->setEnabled(false);
    }
    frames(1);
    EXPECT_EQ(j.joined(), "r:created");
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(j.joined(), "r:created r:shown r:first r:frame");
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndRefsReadEmpty) {
    Journal j;
    auto* o = SceneObject::create("o");
    auto* child = SceneObject::create("child", o);
    auto* r = child->add<Recorder>(&j, "r");
    Ref<SceneObject> ref(o);
    // This ref points to a component on the child, not on the destroyed object itself. It must
    // read empty too, since destroying an object takes its whole subtree along.
    Ref<Recorder> cref(r);
    frames(1);
    j.lines.clear();

    // Only marks the object. The ref still resolves and no callback has run, so pointers taken
    // earlier in the same frame stay usable.
    destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(o->destroyPending());
    EXPECT_TRUE(j.lines.empty());
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(j.joined(), "r:hidden r:destroyed");
    EXPECT_EQ(engine->scene().find("child"), nullptr);

    // A new object may reuse the slot; the old ref must stay empty.
    for (int i = 0; i < 4; ++i) SceneObject::create("again");
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Journal j;
    auto* o = SceneObject::create("o");
    auto* r = o->add<Recorder>(&j, "r");
    // A component is taken off by the same deferred route, and the object that held it can still
    // be found.
    destroy(r);
    frames(1);
    EXPECT_EQ(o->get<Recorder>(), nullptr);
    EXPECT_NE(engine->scene().find("o"), nullptr);
}

TEST_F(Lifecycle, FindByNameAndPathPrefersTheFirstActive) {
    auto* a = SceneObject::create("Panel");
    auto* b = SceneObject::create("Panel");
    auto* btnA = SceneObject::create("Button", a);
    auto* btnB = SceneObject::create("Button", b);
    a->setActive(false);
    auto& s = engine->scene();
    EXPECT_EQ(s.find("Panel"), b);
    // Activity counts through the parents: btnA is switched on itself, but its inactive panel
    // makes btnB the better match.
    EXPECT_EQ(s.find("Panel/Button"), btnB);
    b->setActive(false);
    EXPECT_EQ(s.find("Panel/Button"), btnA) << "then the first inactive one";
    EXPECT_EQ(s.find("Nope/Button"), nullptr);
    EXPECT_EQ(a->child("Button"), btnA);
    EXPECT_EQ(btnB->path(), "Panel/Button");
}

TEST_F(Lifecycle, TemplateBuildsFreshTreesAtItsPose) {
    Journal j;
    int made = 0;
    // The pose here is the default, and a pose given to instantiate replaces it: r2 stands at (5,
    // 0, 5), not at the sum (6, 2, 8). The builder runs for each instance, and made++ numbers the
    // runs, so ramp1 in the journal shows that the second tree was built and not shared.
    Template t(
        [&] {
            auto* root = SceneObject::create("Ramp");
            SceneObject::create("Vehicles", root);
            root->add<Recorder>(&j, "ramp" + std::to_string(made++));
            return root;
        },
        {1, 2, 3});
    auto* r1 = t.instantiate();
    auto* r2 = t.instantiate({5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(r1, r2);
    EXPECT_NE(r1->child("Vehicles"), r2->child("Vehicles"));
    EXPECT_EQ(r1->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(r2->transform().position(), glm::vec3(5, 0, 5));
    EXPECT_EQ(j.joined(), "ramp0:created ramp0:shown ramp1:created ramp1:shown");
}

TEST_F(Lifecycle, TransformEulerRoundTripAndParenting) {
    auto* p = SceneObject::create("p");
    auto* c = SceneObject::create("c", p);
    p->transform().setPosition({10, 0, 0});
    // A yaw of 90 degrees turns local +Z to world +X, so the child's offset (0, 0, 1) ends at x =
    // 10 + 1 = 11 and z = 0.
    p->transform().setEulerAngles({0, 90, 0});
    c->transform().setLocalPosition({0, 0, 1});
    glm::vec3 w = c->transform().position();
    EXPECT_NEAR(w.x, 11, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    glm::vec3 e = p->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3);
    // A yaw above 180 must be read back as 200, not as -160 or as another set of angles for the
    // same rotation.
    p->transform().setEulerAngles({20, 200, 10});
    e = p->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3);
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // Leaving the parent keeps the world place: the child's x still matches the point that its old
    // local offset maps to under p.
    c->setParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, p->transform().transformPoint({0, 0, 1}).x, 1e-4);
}

// A component that does not override onFrame is called once, then never visited again, also
// when it is hidden and shown; one that does keeps its frames.
TEST_F(Lifecycle, ComponentsWithoutAFrameCallbackLeaveTheFrameListForGood) {
    Journal j;
    auto* holder = SceneObject::create("holder");
    std::vector<Behaviour*> idle;
    for (int i = 0; i < 50; ++i) idle.push_back(holder->add<Behaviour>());
    holder->add<Recorder>(&j, "r", true);
    frames(1);
    EXPECT_EQ(engine->scene().frameListSize(), 1u);
    // Enabling and showing again are the moments when an idle component could slip back onto the
    // frame list. The size must stay 1 out of 51 components.
    idle[3]->setEnabled(false);
    idle[3]->setEnabled(true);
    holder->setActive(false);
    holder->setActive(true);
    j.lines.clear();
    frames(2);
    EXPECT_EQ(engine->scene().frameListSize(), 1u);
    // Being shown again does not repeat the first-frame call, so two frames give two lines and
    // nothing more.
    EXPECT_EQ(j.joined(), "r:frame r:frame");
}

// The stamp of a pose moves on exactly when the world pose can have changed.
TEST_F(Lifecycle, PoseStampsMoveWithThePoseAndItsParents) {
    auto* p = SceneObject::create("p");
    auto* c = SceneObject::create("c", p);
    auto* other = SceneObject::create("other");
    const Transform& t = c->transform();
    std::uint64_t seen = t.poseStamp();
    // Takes over the newest stamp at each call, so a check covers only the changes since the check
    // before it.
    auto movedSince = [&] {
        bool moved = t.poseStamp() > seen;
        seen = t.poseStamp();
        return moved;
    };
    // Writing back an equal value must not move the stamp, or whoever compares stamps would redo
    // work for an object that stands still.
    c->transform().setLocalPosition(c->transform().localPosition());
    p->transform().setRotation(p->transform().rotation());
    EXPECT_FALSE(movedSince()) << "setting the same values changes nothing";
    other->transform().setPosition({1, 2, 3});
    EXPECT_FALSE(movedSince()) << "an unrelated object";
    p->transform().setPosition({1, 0, 0});
    EXPECT_TRUE(movedSince()) << "the parent moved";
    c->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(movedSince());
    c->setParent(other);
    EXPECT_TRUE(movedSince()) << "a new parent";
    other->transform().rotate({0, 10, 0});
    EXPECT_TRUE(movedSince());
    // The child now hangs under other, so a move of p must no longer reach its stamp.
    p->transform().setPosition({5, 0, 0});
    EXPECT_FALSE(movedSince()) << "the former parent";
}

// The kept world matrix is the product of the local poses after any change along the chain.
TEST_F(Lifecycle, WorldMatrixFollowsEveryChangeAlongTheChain) {
    auto* g = SceneObject::create("g");
    auto* p = SceneObject::create("p", g);
    auto* c = SceneObject::create("c", p);
    auto* other = SceneObject::create("other");
    // Scale first, then rotation, then translation, computed here from the local values so the
    // expected matrix owes nothing to the one the engine keeps.
    auto local = [](const Transform& t) {
        return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1), t.localScale());
    };
    // Walks up from the child to the root and multiplies each parent on the left, then compares
    // all 16 entries. The step text tells which change left the kept matrix stale.
    auto expectFresh = [&](const char* step) {
        glm::mat4 want = local(c->transform());
        for (const Transform* t = c->transform().parent(); t; t = t->parent()) want = local(*t) * want;
        const glm::mat4 got = c->transform().localToWorld();
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-4) << step;
    };
    c->transform().setLocalPosition({0, 0, 1});
    expectFresh("first use");
    g->transform().setEulerAngles({0, 90, 0});
    expectFresh("grandparent turned");
    p->transform().setLocalScale({2, 1, 1});
    expectFresh("parent scaled");
    // Nothing changed since the last call, so this reads the kept matrix a second time.
    expectFresh("asked again");
    c->setParent(other);
    expectFresh("new parent");
    other->transform().setPosition({3, 0, 0});
    expectFresh("new parent moved");
    // g is no longer above c, so its move must leave the child's matrix as it was.
    g->transform().setPosition({0, 7, 0});
    expectFresh("the former grandparent moved");
}

// The kind lists served to the per-frame systems follow additions and frees.
TEST_F(Lifecycle, ComponentsOfATypeFollowAdditionsAndFrees) {
    struct Marker : Behaviour {};
    auto* a = SceneObject::create("a");
    auto* b = SceneObject::create("b");
    Marker* ma = a->add<Marker>();
    EXPECT_EQ(engine->scene().componentsOfType<Marker>(), std::vector<Marker*>{ma});
    Marker* mb = b->add<Marker>();
    // The list keeps the order in which the components were added.
    EXPECT_EQ(engine->scene().componentsOfType<Marker>(), (std::vector<Marker*>{ma, mb}));
    b->setActive(false);
    EXPECT_EQ(engine->scene().findComponents<Marker>(), std::vector<Marker*>{ma}) << "inactive left out";
    EXPECT_EQ(engine->scene().findComponents<Marker>(true).size(), 2u);
    destroy(a);
    frames(1);
    // mb is listed although b is still inactive: this list follows existence, not activity, unlike
    // findComponents without its argument.
    EXPECT_EQ(engine->scene().componentsOfType<Marker>(), std::vector<Marker*>{mb}) << "a's object freed";
    b->setActive(true);
    engine->scene().destroy(mb);
    frames(1);
    EXPECT_TRUE(engine->scene().componentsOfType<Marker>().empty()) << "the component freed";
}

// A scene's objects go on a load; objects kept across scenes stay, with their state.
TEST_F(Lifecycle, SceneLoadHappensNextFrameAndKeepsSurvivors) {
    Journal j;
    int builds = 0;
    // Registering only stores the builder. It runs when the scene is loaded, and builds counts
    // those runs.
    engine->scenes().registerScene("A", [&] {
        ++builds;
        SceneObject::create("onlyA")->add<Recorder>(&j, "a");
    });
    engine->scenes().registerScene("B", [&] { SceneObject::create("onlyB"); });
    auto* keeper = SceneObject::create("keeper");
    keeper->keepAcrossScenes();
    // The kid is not marked itself; it survives the loads because its parent does.
    SceneObject::create("kid", keeper);

    EXPECT_TRUE(engine->scenes().load("A"));
    EXPECT_EQ(engine->scene().find("onlyA"), nullptr) << "not before the next frame";
    frames(1);
    EXPECT_EQ(engine->scene().name(), "A");
    EXPECT_NE(engine->scene().find("onlyA"), nullptr);
    EXPECT_EQ(j.joined(), "a:created a:shown a:first");

    engine->scenes().load("B");
    frames(1);
    EXPECT_EQ(engine->scene().find("onlyA"), nullptr);
    EXPECT_NE(engine->scene().find("onlyB"), nullptr);
    EXPECT_NE(engine->scene().find("keeper/kid"), nullptr);
    EXPECT_EQ(j.joined(), "a:created a:shown a:first a:hidden a:destroyed");
    // An unknown name is refused at once, and the log entry names it.
    EXPECT_FALSE(engine->scenes().load("Missing"));
    EXPECT_TRUE(Log::contains("Missing"));
    EXPECT_EQ(builds, 1);
}

// Destroys its own object from the first callback it gets. This relies on the deferred free: the
// object has to outlast the callback that is running on its component.
class SelfDestroyer : public Behaviour {
public:
    void onCreated() override { destroy(object()); }
};

TEST_F(Lifecycle, ObjectThatDestroysItselfOnCreationIsGoneAfterTheFrame) {
    Ref<SceneObject> r(SceneObject::create("copy"));
    r->add<SelfDestroyer>();
    frames(1);
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace sr::test
