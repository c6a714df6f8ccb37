/*
 * Checks the frame-based state of Input. A test calls beginFrame, feeds keys, deltas or touches,
 * then queries them. beginFrame clears what belongs to one frame, such as key edges and deltas,
 * and keeps what lasts, such as held keys, the walk stick and the cursor state. That state is
 * static, so the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "engine/platform/Input.h"

namespace sr {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, KeyDownLastsOneFrameWhileHeldLastsUntilRelease) {
    Input::beginFrame();
    Input::setKey(Key::Escape, true);
    EXPECT_TRUE(Input::getKey(Key::Escape));
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    EXPECT_FALSE(Input::getKey(Key::E));

    Input::beginFrame();
    Input::setKey(Key::Escape, true);  // key repeat from the window system is no new press
    EXPECT_TRUE(Input::getKey(Key::Escape));
    EXPECT_FALSE(Input::getKeyDown(Key::Escape));

    Input::beginFrame();
    Input::setKey(Key::Escape, false);
    EXPECT_FALSE(Input::getKey(Key::Escape));
    EXPECT_TRUE(Input::getKeyUp(Key::Escape));
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyUp(Key::Escape));
}

TEST_F(InputTest, PointerAndLookDeltasAccumulateWithinAFrameAndClearAtTheNext) {
    Input::beginFrame();
    Input::addPointerDelta({3.0f, -1.0f});
    Input::addPointerDelta({2.0f, 4.0f});
    Input::addLookDelta({0.5f, 0.25f});
    Input::setWalkInput({0.0f, 1.0f});
    // Deltas add up per axis: 3 + 2 = 5 and -1 + 4 = 3. Horizontal reads the walk input instead.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::lookInput(), glm::vec2(0.5f, 0.25f));

    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::lookInput(), glm::vec2(0.0f));
    EXPECT_EQ(Input::walkInput(), glm::vec2(0.0f, 1.0f));  // a held stick stays held

    Input::setWalkInput({-3.0f, 0.4f});
    // Each component is limited to the range by itself: -3 becomes -1 while 0.4 is untouched, so
    // the vector is not rescaled.
    EXPECT_EQ(Input::walkInput(), glm::vec2(-1.0f, 0.4f));
}

TEST_F(InputTest, TouchesMoveEndAndAreDroppedTheFrameAfter) {
    Input::beginFrame();
    Input::feedTouch(7, {100, 100}, Touch::Phase::Began);
    Input::feedTouch(7, {110, 100}, Touch::Phase::Moved);
    ASSERT_EQ(Input::touchCount(), 1);
    // A move in the frame of the press leaves the phase at Began, so the press is not lost, but
    // its delta of 10 still counts.
    EXPECT_EQ(Input::touch(0).phase, Touch::Phase::Began);
    EXPECT_EQ(Input::touch(0).deltaPosition, glm::vec2(10, 0));

    Input::beginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, Touch::Phase::Stationary);
    EXPECT_EQ(Input::touch(0).deltaPosition, glm::vec2(0));
    Input::feedTouch(8, {500, 300}, Touch::Phase::Began);
    Input::feedTouch(7, {115, 90}, Touch::Phase::Moved);
    Input::feedTouch(7, {120, 80}, Touch::Phase::Moved);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).id, 7);
    EXPECT_EQ(Input::touch(0).phase, Touch::Phase::Moved);
    // The delta spans the whole frame, from (110, 100) to (120, 80): two steps of (5, -10).
    EXPECT_EQ(Input::touch(0).deltaPosition, glm::vec2(10, -20));
    EXPECT_EQ(Input::touch(0).position, glm::vec2(120, 80));

    Input::beginFrame();
    Input::feedTouch(7, {120, 80}, Touch::Phase::Ended);
    Input::feedTouch(8, {500, 300}, Touch::Phase::Canceled);
    EXPECT_EQ(Input::touchCount(), 2);  // an ending touch is still seen in its last frame
    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CursorStateIsKeptUntilChanged) {
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
    Input::setCursorLocked(true);
    Input::setCursorVisible(false);
    // The new frame is the point here: it must not put the cursor back to its defaults.
    Input::beginFrame();
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
}

}  // namespace
}  // namespace sr
