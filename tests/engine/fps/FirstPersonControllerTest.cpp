/*
 * Drives a player body as a game would: stick, key or scripted values go in, frames are stepped,
 * and the body's position or the count of pick-ups comes out. SetUp puts the input and walker
 * components on one body and points both at a camera child, whose facing sets the direction of
 * walking and of use. Several tests rely on the starting pose, at the origin and facing +Z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/physics/Volume.h"
#include "engine/platform/Input.h"

namespace sr::test {
namespace {

class FirstPersonControllerTest : public EngineTest {
protected:
    void SetUp() override {
        // Comes first because it makes the engine whose scene receives the objects below.
        EngineTest::SetUp();
        body = SceneObject::create("Player");
        body->setTag("Player");
        input = body->add<FirstPersonInput>();
        walker = body->add<FirstPersonWalker>();
        view = SceneObject::create("Camera", body);
        // Eye height. The items in the use tests are placed at this same height so that a level
        // look meets them.
        view->transform().setLocalPosition({0, 1.6f, 0});
        walker->view = view;
        input->view = view;
        frames(1);
    }
    glm::vec3 pos() const { return body->transform().position(); }

    // Plain pointers into the scene, filled again by SetUp for each test.
    SceneObject* body = nullptr;
    SceneObject* view = nullptr;
    FirstPersonInput* input = nullptr;
    FirstPersonWalker* walker = nullptr;
};

// Counts the calls it gets by name.
class Usable : public Behaviour {
public:
    int pickUps = 0;
    // Turns down other names, so pickUps counts just the messages that use is meant to send.
    bool receiveMessage(std::string_view name) override {
        if (name != "PickUpItem") return false;
        ++pickUps;
        return true;
    }
};

TEST_F(FirstPersonControllerTest, WalksFourMetresASecondWhereTheViewFaces) {
    struct Case {
        float viewYaw;
        glm::vec2 stick;
        glm::vec3 expected;  // after one second
    } cases[] = {
        {0, {0, 1}, {0, 0, 4}},
        {90, {0, 1}, {4, 0, 0}},
        {90, {1, 0}, {0, 0, -4}},   // strafing right while facing +X goes toward -Z
        {180, {0, -1}, {0, 0, 4}},  // backing away from -Z
    };
    for (const auto& c : cases) {
        // Each case starts from the origin, because the expected values are places and not
        // offsets.
        walker->placeAt({0, 0, 0});
        // If the pitch were not taken out, the level part of the walk would be 4 * cos(20°), about
        // 3.76 m, outside the 0.08 m tolerance.
        view->transform().setEulerAngles({20, c.viewYaw, 0});  // a pitched view walks level
        Input::setWalkInput(c.stick);
        frames(60);
        Input::setWalkInput({0, 0});
        frames(1);
        EXPECT_NEAR(pos().x, c.expected.x, 0.08f) << c.viewYaw;
        EXPECT_NEAR(pos().y, 0, 1e-5f) << c.viewYaw;
        EXPECT_NEAR(pos().z, c.expected.z, 0.08f) << c.viewYaw;
    }
}

TEST_F(FirstPersonControllerTest, SlidesAlongAWallInsteadOfWalkingThroughIt) {
    auto* wall = SceneObject::create("Wall");
    wall->transform().setPosition({0, 1, 2});
    wall->add<Volume>(glm::vec3(10, 2, 0.2f));
    frames(1);
    view->transform().setEulerAngles({0, 45, 0});  // diagonally into the wall
    Input::setWalkInput({0, 1});
    frames(60);  // 2.8 m each way, still in front of the 10 m wall
    // The wall is 0.2 m thick around z = 2, so its near face is at 1.9, and the body's centre must
    // stay one radius before that. The last 0.01 is slack.
    EXPECT_LT(pos().z, 2 - 0.1f - walker->radius + 0.01f);
    EXPECT_GT(pos().x, 2.7f);  // the along-wall part of the walk remains
}

TEST_F(FirstPersonControllerTest, MovementLockStopsWalkingButNotLooking) {
    bool allowed = false;
    // The function is asked again as frames pass, so changing allowed lifts the lock without
    // setting it anew.
    input->movementAllowed = [&] { return allowed; };
    Input::setWalkInput({0, 1});
    input->addScriptedLook({3, 1});
    frames(1);
    EXPECT_EQ(input->move(), glm::vec2(0));
    EXPECT_EQ(input->look(), glm::vec2(3, 1));
    frames(30);
    EXPECT_NEAR(glm::length(pos()), 0, 1e-6f);
    allowed = true;
    frames(30);
    // Half a second at 4 m/s is 2 m; the lower limit leaves room for the start.
    EXPECT_GT(pos().z, 1.5f);
}

TEST_F(FirstPersonControllerTest, HidesTheMoveHintOnceTheStickLeavesTheDeadZone) {
    auto* hint = SceneObject::create("image_dragJoyeStick");
    input->moveHint = hint;
    // This deflection has a length of about 0.07, small enough to count as rest.
    Input::setWalkInput({0.05f, 0.05f});
    frames(3);
    EXPECT_TRUE(hint->activeSelf());
    Input::setWalkInput({0, 0.5f});
    frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(FirstPersonControllerTest, ScriptedWalkingHoldsUntilZeroed) {
    // One call is enough for all 30 frames, with the stick untouched.
    input->setScriptedMove({0, 1});
    frames(30);
    EXPECT_GT(pos().z, 1.5f);
    input->zeroMovement();
    // Taken before the next frame, so even one frame of leftover motion would show.
    const glm::vec3 stopped = pos();
    frames(30);
    EXPECT_NEAR(glm::length(pos() - stopped), 0, 1e-6f);
    EXPECT_EQ(input->move(), glm::vec2(0));
}

TEST_F(FirstPersonControllerTest, PlacingRecordsTheGameTime) {
    // Moves the clock off zero, so a time that was left unset could not pass.
    frames(10);
    walker->placeAt({5, 0, -2});
    EXPECT_NEAR(walker->lastPlacedTime(), Time::time(), 1e-9);
    EXPECT_EQ(pos(), glm::vec3(5, 0, -2));
}

TEST_F(FirstPersonControllerTest, UseReachesThreeMetresAndOnlyUsableThings) {
    struct Case {
        const char* tag;
        float distance;
        bool used;
    } cases[] = {{"Usable", 2.5f, true}, {"Usable", 3.5f, false}, {"Untagged", 2.0f, false}};
    for (const auto& c : cases) {
        auto* item = SceneObject::create("Item");
        item->setTag(c.tag);
        // The item is 0.5 m deep, so adding 0.25 puts its near face, not its centre, at the
        // distance under test.
        item->transform().setPosition({0, 1.6f, c.distance + 0.25f});
        item->add<Volume>(glm::vec3(0.5f));
        auto* u = item->add<Usable>();
        frames(1);
        EXPECT_EQ(input->use(), c.used) << c.tag << " at " << c.distance;
        EXPECT_EQ(u->pickUps, c.used ? 1 : 0);
        // Removed before the next case, whose item would otherwise stand behind this one in the
        // same line of sight.
        destroy(item);
        frames(1);
    }
}

TEST_F(FirstPersonControllerTest, UseLooksThroughZonesButNotThroughWalls) {
    auto* zone = SceneObject::create("Zone");
    zone->transform().setPosition({0, 1.6f, 1});
    // The second argument makes the volume a trigger. It fills z 0.75 to 1.25, right between the
    // eye and the coin.
    zone->add<Volume>(glm::vec3(2, 2, 0.5f), true);
    auto* item = SceneObject::create("Coin");
    item->setTag("Usable");
    item->transform().setPosition({0, 1.6f, 2.5f});
    item->add<Volume>(glm::vec3(0.3f), true);  // a pick-up may be a trigger itself
    auto* u = item->add<Usable>();
    frames(1);
    EXPECT_TRUE(input->use());
    EXPECT_EQ(u->pickUps, 1);

    auto* wall = SceneObject::create("Wall");
    wall->transform().setPosition({0, 1.6f, 1.8f});
    // Solid, and with its near face at z = 1.75 it is met before the coin at 2.35, so use ends at
    // the wall and the count stays at 1.
    wall->add<Volume>(glm::vec3(2, 2, 0.1f));
    frames(1);
    EXPECT_FALSE(input->use());
    EXPECT_EQ(u->pickUps, 1);
}

TEST_F(FirstPersonControllerTest, TheUseKeyUses) {
    auto* item = SceneObject::create("Item");
    item->setTag("Usable");
    item->transform().setPosition({0, 1.6f, 2});
    item->add<Volume>(glm::vec3(0.5f));
    auto* u = item->add<Usable>();
    frames(1);
    // The key is set before the frame, and the input component notices it while the frame runs.
    // One press gives one use.
    Input::setKey(Key::E, true);
    frames(1);
    EXPECT_EQ(u->pickUps, 1);
}

}  // namespace
}  // namespace sr::test
