#pragma once
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace sr {

// The keys the game and its debug tools read.
enum class Key { Escape, E, W, A, S, D, Up, Down, Left, Right, Space, F12, Enter, Backspace, Pause, F1, Finances, Count };

// What the player used last: a front end says so as input arrives, and prompts follow it.
enum class InputDevice { KeyboardMouse, Touch, Pad };

// One finger on the screen (the desktop front end turns a mouse drag into one).
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int id = 0;
    glm::vec2 position{0.0f};       // pixels
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    Phase phase = Phase::Began;
};

// Player input of the current frame. A front end calls beginFrame() once before it feeds the
// frame's events, then steps the engine; the game reads during the frame. It is not a Subsystem on
// purpose: a frame hook would clear what the front end had just fed.
class Input {
public:
    static void reset();
    // Clears this frame's deltas and key-down/up states; drops ended touches and marks the rest
    // stationary with zero movement.
    static void beginFrame();

    // Touches.
    static int touchCount();
    static const Touch& touch(int index);  // out of range: a canceled touch with id -1
    static const std::vector<Touch>& touches();
    static void setTouches(std::vector<Touch> touches);
    // Adds or updates the touch with this id; movement accumulates over the frame.
    static void feedTouch(int id, glm::vec2 position, Touch::Phase phase);

    // Pointer axes "Mouse X" and "Mouse Y": pointer movement this frame; 0 for other names.
    static float getAxis(std::string_view name);
    static void addPointerDelta(glm::vec2 delta);

    // Keys: held, pressed this frame, released this frame.
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    static void setKey(Key key, bool held);

    // Walking input, each component in -1..1, held until changed.
    static glm::vec2 walkInput();
    static void setWalkInput(glm::vec2 v);
    // Look input: horizontal and vertical deltas of this frame.
    static glm::vec2 lookInput();
    static void addLookDelta(glm::vec2 delta);
    // The mouse's look: the delta scaled by the player's sensitivity, vertical turned over when
    // inverted. Reset keeps 1 and not inverted.
    static void addMouseLook(glm::vec2 delta);
    static float lookSensitivity();
    static void setLookSensitivity(float s);  // clamped to 0.1..5; a NaN keeps the current one
    static bool lookInverted();
    static void setLookInverted(bool on);

    // The device of the player's last input (reset: keyboard and mouse), and whether the machine
    // has a touch screen. The on-screen stick is for touch: shown while either says touch.
    static InputDevice lastDevice();
    static void setLastDevice(InputDevice device);
    static bool touchScreen();
    static void setTouchScreen(bool present);
    static bool touchControls() { return lastDevice() == InputDevice::Touch || touchScreen(); }

    static void setCursorLocked(bool locked);
    static bool cursorLocked();
    static void setCursorVisible(bool visible);
    static bool cursorVisible();
};

}  // namespace sr
