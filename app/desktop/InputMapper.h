#pragma once
#include <SDL.h>
#include <glm/glm.hpp>
#include <imgui.h>

#include "engine/core/Object.h"
#include <array>

#include "desktop/PadMapper.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"

namespace sr {
class Widget;
class InputField;
class Slider;
class PagedView;
}  // namespace sr

namespace sr::app::desktop {

class Window;
class UiRenderer;

// Turns SDL's keyboard and mouse events into the engine's input for the frame, the way a phone
// would give them: a drag on the view is a touch and a look movement, a click on a widget
// presses it, W A S D walk. A click on the view captures the pointer for mouse look until Escape.
// Fingers (a touch screen, a phone's browser): one on the on-screen thumbstick walks, another
// drags to look and taps to press, as the mouse does, but never captures the pointer.
// A game controller goes through its PadMapper; the walking input is the keys', or the pad's
// while no walking key is held.
class InputMapper {
public:
    struct Requests {
        bool quit = false;  // the window's close button
        bool focusLost = false;
        bool screenshot = false;
        bool toggleFullscreen = false;
        bool toggleStats = false;
        bool playerActed = false;  // a key, a mouse button, the wheel or a finger went down
    };

    InputMapper(Window& window, UiRenderer& ui) : window_(window), ui_(ui), pad_(ui) {}

    // Reads every pending event into sr::Input (call after Input::beginFrame()).
    Requests pump();
    // While the demo plays, the player's input only ends it: events are noticed, not acted on.
    void setSwallowing(bool on) { swallowing_ = on; }
    // After the frame: follows the game when it frees the cursor, and keeps the text-input state.
    void afterFrame();

    bool captured() const { return captured_; }
    PadMapper& pad() { return pad_; }
    // Look delta per pixel of mouse movement: dragging (as a swipe) and with the pointer captured.
    static constexpr float kDragLookPerScreen = 45.0f;   // look units across the window's width
    static constexpr float kCapturedLookPerPixel = 0.03f;

private:
    void onKey(const SDL_KeyboardEvent& e, bool down, Requests& r);
    void noteDevice(const SDL_Event& e);
    void onButton(const SDL_MouseButtonEvent& e, bool down);
    void onMotion(const SDL_MouseMotionEvent& e);
    void onFinger(const SDL_TouchFingerEvent& e);
    void setCapture(bool on);
    void focus(InputField* field);
    void updateWalk();
    // Maps the bound key names to keys again when the bindings have changed.
    void refreshBindings();
    int walkSlot(SDL_Scancode sc) const;
    void releaseAll();
    ImVec2 toPixels(int x, int y) const;
    ImVec2 relToPixels(int dx, int dy) const;

    Window& window_;
    UiRenderer& ui_;
    PadMapper pad_;
    Uint32 lastPump_ = 0;
    bool captured_ = false;
    bool swallowing_ = false;
    bool escapeSwallowed_ = false;
    bool walkKeys_[4] = {};  // forward, back, left, right
    std::array<SDL_Scancode, KeyBindings::kActions> bound_{};
    unsigned bindingsVersion_ = ~0u;
    glm::vec2 lastWalk_{0};

    // The press in progress.
    enum class Press { None, View, Button, Toggle, Slider, Page, Blocked };
    Press press_ = Press::None;
    Ref<Widget> pressed_;
    Ref<PagedView> pageOf_;  // paged view under a pressed button: a drag turns into a swipe
    ImVec2 downAt_{0, 0}, lastAt_{0, 0};
    float dragDistance_ = 0;
    Uint32 downTicks_ = 0;
    bool rightDrag_ = false;
    Ref<InputField> focused_;
    bool textInput_ = true;  // SDL starts with text input on; the first frame turns it off

    // Fingers: the one on the thumbstick and the one acting as the pointer (-1: none).
    SDL_FingerID stickFinger_ = -1, pointerFinger_ = -1;
    glm::vec2 stickCentre_{0}, stickWalk_{0};
    float stickRadius_ = 1;
    bool fromFinger_ = false;  // the press being handled comes from a finger
};

}  // namespace sr::app::desktop
