/*
 * Checks which camera Camera::main picks and how world points map to the screen. Selection looks
 * at shown cameras only, by priority and then by how recently they were shown, so switching an
 * object or its camera off and on can change the answer.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace sr {
namespace {

class CameraTest : public test::EngineTest {
protected:
    Camera* camera(const char* name, int priority, bool active = true) {
        SceneObject* o = SceneObject::create(name);
        // Activity is set before the camera is added, so an inactive camera is never shown, even
        // briefly.
        o->setActive(active);
        return o->add<Camera>(priority);
    }
};

TEST_F(CameraTest, MainIsTheHighestPriorityShownCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* player = camera("PlayerCamera", 0);
    Camera* client = camera("ClientViewCamera", 10, false);
    EXPECT_EQ(Camera::main(), player);

    client->object()->setActive(true);  // the client view takes over while it is on
    EXPECT_EQ(Camera::main(), client);
    client->setEnabled(false);
    EXPECT_EQ(Camera::main(), player);
    client->setEnabled(true);
    EXPECT_EQ(Camera::main(), client);
    client->object()->setActive(false);
    EXPECT_EQ(Camera::main(), player);
}

TEST_F(CameraTest, AmongEqualPrioritiesTheMostRecentlyShownWins) {
    Camera* a = camera("A", 1);
    Camera* b = camera("B", 1);
    EXPECT_EQ(Camera::main(), b);
    // Hiding and showing A makes it the latest shown, ahead of B, though B was created later.
    a->object()->setActive(false);
    a->object()->setActive(true);
    EXPECT_EQ(Camera::main(), a);
    camera("Low", 0);  // newer but lower
    EXPECT_EQ(Camera::main(), a);
}

TEST_F(CameraTest, ProjectsWithXRightYUpZForward) {
    Camera* cam = camera("Cam", 0);
    cam->transform().setPosition({0, 1, 0});
    const glm::vec2 screen{1920, 1080};
    const auto centre = cam->worldToScreen({0, 1, 10}, screen);
    ASSERT_TRUE(centre);
    // The point lies straight ahead at camera height, so it lands mid-screen: 1920 / 2 and 1080 /
    // 2.
    EXPECT_NEAR(centre->x, 960.0f, 1e-2f);
    EXPECT_NEAR(centre->y, 540.0f, 1e-2f);
    const auto rightUp = cam->worldToScreen({2, 3, 10}, screen);
    ASSERT_TRUE(rightUp);
    EXPECT_GT(rightUp->x, 960.0f);
    EXPECT_LT(rightUp->y, 540.0f);  // screen y grows downwards
    // A point behind the camera yields no position at all, so callers must check the result before
    // using it.
    EXPECT_FALSE(cam->worldToScreen({0, 1, -5}, screen));

    cam->transform().setEulerAngles({0, 90, 0});  // now facing +X
    const auto turned = cam->worldToScreen({10, 1, 0}, screen);
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->x, 960.0f, 1e-2f);
}

}  // namespace
}  // namespace sr
