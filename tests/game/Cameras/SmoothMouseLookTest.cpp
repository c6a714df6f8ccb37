#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/EngineFixture.h"
#include "game/GameFixture.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Showroom/GameManager.h"

namespace {

// A player rig as the gameplay builds it: the body carries the first-person controller, the
// camera below it carries the look control.
class SmoothMouseLookTest : public sr::test::EngineTest {
protected:

    void build(float bodyYaw = 0, bool invert = false) {
        body = sr::SceneObject::create("Player");
        body->transform().setEulerAngles({0, bodyYaw, 0});
        input = body->add<sr::FirstPersonInput>();
        walker = body->add<sr::FirstPersonWalker>();
        camera = sr::SceneObject::create("Camera", body);
        camera->transform().setLocalPosition({0, 1.6f, 0});
        camera->add<sr::Camera>();
        look = camera->add<SmoothMouseLook>();
        look->invertVerticalLook = invert;
        walker->view = camera;
        frames(1);  // the first frame finds the rig
    }
    // One frame with this look delta (in look units; the look turns sensitivity degrees each).
    void turn(float dx, float dy) {
        input->addScriptedLook({dx, dy});
        frames(1);
    }
    void settle(int n = 120) { frames(n); }
    float yaw() const { return camera->transform().eulerAngles().y; }
    float pitch() const {
        glm::vec3 f = camera->transform().forward();
        return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    }

    sr::SceneObject* body = nullptr;
    sr::SceneObject* camera = nullptr;
    sr::FirstPersonInput* input = nullptr;
    sr::FirstPersonWalker* walker = nullptr;
    SmoothMouseLook* look = nullptr;
};

TEST(SmoothMouseLookClamp, KeepsTheSignAndClampsToTheLimits) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {370, -360, 360, 10},  {-370, -360, 360, -10}, {720, -360, 360, 0},   {359.5f, -360, 360, 359.5f},
        {100, -85, 85, 85},    {-100, -85, 85, -85},   {445, -85, 85, 85},    {-445, -85, 85, -85},
        {40, -30, -30, -30},   {-80, -30, -30, -30},   {12.5f, -85, 85, 12.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
}

TEST_F(SmoothMouseLookTest, FirstFrameFindsTheRigAndCopiesTheSensitivity) {
    build();
    EXPECT_EQ(look->InputComponent.get(), input);
    EXPECT_EQ(look->playerObj.get(), body);
    EXPECT_EQ(look->myTransform.get(), camera);
    EXPECT_FLOAT_EQ(look->sensitivityAmt, look->sensitivity);
}

TEST_F(SmoothMouseLookTest, YawWrapsAtAFullTurnWithItsSign) {
    build();
    turn(370.0f / 4, 0);
    EXPECT_FLOAT_EQ(look->rotationX, 10);
    EXPECT_NEAR(look->horizontalDelta, 10, 1e-3);
    turn(-380.0f / 4, 0);  // 10 - 380 = -370
    EXPECT_FLOAT_EQ(look->rotationX, -10);
    EXPECT_NEAR(look->horizontalDelta, -20, 1e-3);
}

TEST_F(SmoothMouseLookTest, PitchStopsAtTheLimitsAndPlacementPinsIt) {
    build();
    turn(0, 100.0f / 4);
    EXPECT_FLOAT_EQ(look->rotationY, 85);
    EXPECT_FLOAT_EQ(look->inputY, 85);
    settle();
    EXPECT_NEAR(pitch(), 85, 0.5);

    // Ramp placement holds the view 30 degrees below the horizon whatever the input.
    look->minimumY = look->maximumY = -30;
    for (float dy : {10.0f, -10.0f, 0.0f}) {
        turn(0, dy);
        EXPECT_FLOAT_EQ(look->rotationY, -30) << dy;
    }
    settle();
    EXPECT_NEAR(pitch(), -30, 0.5);
}

TEST_F(SmoothMouseLookTest, InvertedLookTurnsTheOtherWay) {
    float pitches[2];
    for (int invert = 0; invert < 2; ++invert) {
        if (invert) {  // a fresh engine and rig for the second run
            TearDown();
            SetUp();
        }
        build(0, invert == 1);
        turn(0, 5);
        settle();
        pitches[invert] = pitch();
    }
    EXPECT_NEAR(pitches[0], 20, 0.5);
    EXPECT_NEAR(pitches[1], -20, 0.5);
}

TEST_F(SmoothMouseLookTest, PausedGameFreezesTheViewAndFreesTheCursor) {
    build();
    turn(10, 0);
    settle();
    const glm::quat before = camera->transform().rotation();
    sr::Input::setCursorLocked(true);
    sr::Input::setCursorVisible(false);
    sr::Time::setTimeScale(0);
    turn(10, 5);
    frames(10);
    EXPECT_FLOAT_EQ(look->rotationX, 40);
    EXPECT_FLOAT_EQ(look->rotationY, 0);
    const glm::quat after = camera->transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(before, after)), 1.0f, 1e-6f);
    EXPECT_FALSE(sr::Input::cursorLocked());
    EXPECT_TRUE(sr::Input::cursorVisible());
}

TEST_F(SmoothMouseLookTest, EasesTowardTheViewButJumpsRightAfterThePlayerWasPlaced) {
    build();
    frames(30);  // well past the start, so nothing counts as just placed
    turn(10, 0);  // 40 degrees wanted
    const float eased = yaw();
    EXPECT_GT(eased, 5);
    EXPECT_LT(eased, 30);  // one step of 0.35 of the way
    settle();
    EXPECT_NEAR(yaw(), 40, 0.1);

    walker->placeAt({3, 0, 3});
    turn(10, 0);  // 80 wanted, within 0.1 s of the placing
    EXPECT_NEAR(look->playerMovedTime, sr::Time::time() - 1.0 / 60, 1e-4);
    EXPECT_NEAR(yaw(), 80, 0.05);
}

TEST_F(SmoothMouseLookTest, MeasuresFromTheParentsYaw) {
    build(90);
    turn(10.0f / 4, 0);
    settle();
    EXPECT_NEAR(yaw(), 100, 0.1);
}

TEST_F(SmoothMouseLookTest, SwitchingOffAndOnStartsAgainFromTheOriginalRotation) {
    build(30);
    turn(10, 5);
    settle();
    look->setEnabled(false);
    EXPECT_FLOAT_EQ(look->rotationX, 0);
    EXPECT_FLOAT_EQ(look->rotationY, 0);
    EXPECT_NEAR(yaw(), 30, 0.01);
    EXPECT_NEAR(pitch(), 0, 0.01);

    // Turning the body meanwhile does not move where the look measures from.
    body->transform().setEulerAngles({0, 120, 0});
    look->setEnabled(true);
    turn(5.0f / 4, 0);
    EXPECT_FLOAT_EQ(look->rotationX, 5);
    settle();
    EXPECT_NEAR(yaw(), 35, 0.1);
}

// The look control as the player rig wires it: the first sideways look ends the drag-hand hint.
class LookInTheShowroomTest : public game_test::GameTest {
protected:
    GameManager& gm() { return *GameManager::Instance; }
    void turn(float dx) {
        gm().fpsPlayer->get<sr::FirstPersonInput>()->addScriptedLook({dx, 0});
        frames(1);
    }
};

TEST_F(LookInTheShowroomTest, FirstLookEndsTheDragHandHintOnce) {
    store->setInt("DragHand_Id", 0);
    start();
    sr::SceneObject* handObject = gm().image_dragHand->object();
    sr::SceneObject* stickObject = gm().image_dragJoyeStick->object();

    frames(5);  // no look, no hint change
    EXPECT_EQ(store->getInt("DragHand_Id", 1), 0);
    EXPECT_TRUE(handObject->activeSelf());

    turn(2);
    EXPECT_EQ(store->getInt("DragHand_Id", 0), 1);
    EXPECT_FALSE(handObject->activeSelf());
    EXPECT_TRUE(stickObject->activeSelf());

    // Later looks leave the hints as the game set them.
    stickObject->setActive(false);
    turn(2);
    frames(3);
    EXPECT_FALSE(stickObject->activeSelf());
}

TEST_F(LookInTheShowroomTest, NoDragHandCallWhileTheHintIsNotDue) {
    store->setInt("DragHand_Id", 1);
    start();
    sr::SceneObject* stickObject = gm().image_dragJoyeStick->object();
    turn(5);
    EXPECT_FALSE(stickObject->activeSelf());
}

}  // namespace
