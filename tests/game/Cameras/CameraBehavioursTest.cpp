/*
 * Steps small scenes frame by frame and checks the angles that three camera behaviours produce.
 * Touches, keys and pointer movement are fed into the input state before a frame is stepped, and
 * the behaviours pick them up during that frame. MoveCamera turns a separate target object, while
 * CameraFollow and camerarotate turn the object they sit on. Expected values assume 60 frames per
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/Cameras/CameraFollow.h"
#include "game/Cameras/MoveCamera.h"
#include "game/Cameras/camerarotate.h"

namespace {

class CameraBehavioursTest : public sr::test::EngineTest {
protected:
    // One frame in which a single finger moved dx pixels.
    void drag(float dx) {
        // The gesture takes three frames. The finger goes down at x 500, moves to 500 + dx in the
        // second frame and lifts at the same spot, so the movement counts once.
        sr::Input::beginFrame();
        sr::Input::feedTouch(0, {500, 300}, sr::Touch::Phase::Began);
        frames(1);
        sr::Input::beginFrame();
        sr::Input::feedTouch(0, {500 + dx, 300}, sr::Touch::Phase::Moved);
        frames(1);
        sr::Input::beginFrame();
        sr::Input::feedTouch(0, {500 + dx, 300}, sr::Touch::Phase::Ended);
        frames(1);
        sr::Input::beginFrame();
    }
    // Reads back in the range 0 to 360, so a yaw of -20 appears as 340.
    static float yawOf(const sr::SceneObject* o) { return o->transform().eulerAngles().y; }
};

struct MoveCameraRig {
    sr::SceneObject* camera;
    sr::SceneObject* vehicle;
    MoveCamera* mover;
};

MoveCameraRig makeMoveCamera(bool canDrag, bool isGarage, float cameraYaw) {
    MoveCameraRig r;
    r.camera = sr::SceneObject::create("GarageCamera");
    r.camera->transform().setEulerAngles({0, cameraYaw, 0});
    r.camera->add<sr::Camera>();
    r.vehicle = sr::SceneObject::create("Vehicle");
    // No test expects MoveCamera to turn the vehicle to 33, so a vehicle still at this yaw was
    // left alone.
    r.vehicle->transform().setEulerAngles({0, 33, 0});
    r.mover = r.camera->add<MoveCamera>();
    r.mover->target = r.vehicle;
    r.mover->canDrag = canDrag;
    r.mover->isGarage = isGarage;
    return r;
}

TEST_F(CameraBehavioursTest, MoveCameraLeavesTheTargetAloneWhileDraggingIsOff) {
    auto r = makeMoveCamera(false, false, 20);
    frames(30);
    // With dragging on, 40 px would turn the angle by 40 x 175 x 0.02 = 140 degrees.
    drag(40);
    EXPECT_NEAR(yawOf(r.vehicle), 33, 1e-3);
}

TEST_F(CameraBehavioursTest, MoveCameraStartsFromItsOwnYawThenTheConfiguredAngle) {
    auto r = makeMoveCamera(true, false, 20);
    frames(1);
    EXPECT_NEAR(r.mover->angle(), 20, 1e-3);
    EXPECT_NEAR(yawOf(r.vehicle), 340, 1e-3);  // turned to the negative of the camera's yaw
    frames(30);                                 // past 0.3 s of game time
    EXPECT_FLOAT_EQ(r.mover->angle(), -15);
    EXPECT_NEAR(yawOf(r.vehicle), 15, 1e-3);
}

TEST_F(CameraBehavioursTest, MoveCameraInAGarageKeepsTheCamerasYaw) {
    auto r = makeMoveCamera(true, true, 20);
    frames(30);
    // Outside a garage the angle would have changed to -15 by now, as 30 frames are 0.5 s.
    EXPECT_NEAR(r.mover->angle(), 20, 1e-3);
}

TEST_F(CameraBehavioursTest, MoveCameraTurnsWithOneFingerAndWithTwo) {
    auto r = makeMoveCamera(true, false, 0);
    frames(30);
    drag(2);  // 2 px x 175 x 0.02 = 7 degrees
    // Starts at the configured -15, so the drag ends at -8 and the vehicle faces the opposite, 8.
    EXPECT_NEAR(r.mover->angle(), -15 + 7, 1e-3);
    EXPECT_NEAR(yawOf(r.vehicle), 8, 1e-3);

    sr::Input::beginFrame();
    sr::Input::feedTouch(0, {100, 100}, sr::Touch::Phase::Began);
    sr::Input::feedTouch(1, {200, 100}, sr::Touch::Phase::Began);
    // With two fingers down the turn comes from the pointer delta; the touches themselves do not
    // move. The angle goes from -8 to -4.5.
    sr::Input::addPointerDelta({4, 0});  // 4 x 175 x 0.005 = 3.5 degrees
    frames(1);
    EXPECT_NEAR(r.mover->angle(), -8 + 3.5f, 1e-3);
}

TEST_F(CameraBehavioursTest, MoveCameraNeedsACameraOnItsObject) {
    auto* o = sr::SceneObject::create("NotACamera");
    auto* vehicle = sr::SceneObject::create("Vehicle");
    auto* m = o->add<MoveCamera>();
    m->target = vehicle;
    m->canDrag = true;
    frames(30);
    // With a camera on the object the vehicle would stand at 15 after these frames.
    EXPECT_NEAR(yawOf(vehicle), 0, 1e-3);
}

TEST_F(CameraBehavioursTest, CameraFollowTurnsTowardItsPlayer) {
    auto* cam = sr::SceneObject::create("ClientCamera");
    auto* player = sr::SceneObject::create("Client");
    player->transform().setPosition({10, 0, 0});
    auto* f = cam->add<CameraFollow>();
    f->player = player;
    frames(1);
    const float first = yawOf(cam);
    EXPECT_GT(first, 0);
    // The player is at yaw 90 from the camera, so the first step is about 90 x 5/60 = 7.5 degrees.
    // Each frame covers a share of what is left, and 240 more bring it within the tolerance.
    EXPECT_LT(first, 20);  // eases: 5 x 1/60 of the way
    frames(240);
    EXPECT_NEAR(yawOf(cam), 90, 0.1);
}

TEST_F(CameraBehavioursTest, CamerarotateHoldsThePitchAndFreesTheCursor) {
    auto* cam = sr::SceneObject::create("Cam");
    cam->transform().setLocalEulerAngles({10, 45, 5});
    auto* r = cam->add<camerarotate>();
    sr::Input::setCursorLocked(true);
    sr::Input::setCursorVisible(false);
    frames(1);
    EXPECT_FALSE(sr::Input::cursorLocked());
    EXPECT_FALSE(sr::Input::cursorVisible());  // only once stopped
    // Pitch and roll are overwritten from the first frame on, while the yaw of 45 is kept.
    glm::vec3 e = cam->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);

    r->dorecoil(300);  // 1/60 x 300 x 20 = 100 degrees, clamped to 70
    frames(1);
    EXPECT_FLOAT_EQ(r->pitch(), 70);
    // The stored pitch of 70 is applied as -70 about x, which reads back as 290.
    EXPECT_NEAR(cam->transform().localEulerAngles().x, 360 - 70, 1e-2);  // negative pitch looks up
}

TEST_F(CameraBehavioursTest, CamerarotateFlipsStopEveryFrameEscapeIsHeld) {
    auto* r = sr::SceneObject::create("Cam")->add<camerarotate>();
    // The key stays down over both frames. The first turns stop on and shows the cursor, the
    // second turns it off again, so an even number of held frames ends where it began.
    sr::Input::setKey(sr::Key::Escape, true);
    frames(1);
    EXPECT_TRUE(r->stopped());
    EXPECT_TRUE(sr::Input::cursorVisible());
    frames(1);
    EXPECT_FALSE(r->stopped());
    sr::Input::setKey(sr::Key::Escape, false);
    frames(3);
    EXPECT_FALSE(r->stopped());
}

}  // namespace
