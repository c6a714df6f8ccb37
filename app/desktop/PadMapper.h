#pragma once
#include <SDL.h>
#include <glm/glm.hpp>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/Haptics.h"

namespace sr {
class Widget;
}

namespace sr::app::desktop {

class UiRenderer;

// A game controller, hot-plugged, played the way the keyboard and mouse are: the left stick
// walks, the right stick looks (the mouse look's sensitivity and inversion), B is Back as Escape
// is, and the bound buttons do their actions (KeyBindings: A uses, Start pauses, the shoulders
// turn a vehicle, Back takes a screenshot). A focus moves with the d-pad between the buttons,
// toggles and sliders a click could reach: left and right in reading order, up and down to the
// nearest row that way; the use button presses what it is on, left and right change a slider or
// a toggle. Where nobody walks (a menu), the left
// stick moves the focus too and the focus always shows; in the showroom it shows once the d-pad
// is used and the use button uses until then. The game's haptics rumble the pad last used.
class PadMapper {
public:
    explicit PadMapper(UiRenderer& ui);
    ~PadMapper();
    PadMapper(const PadMapper&) = delete;
    PadMapper& operator=(const PadMapper&) = delete;

    // A controller's event (hot-plug, button, axis); false for any other.
    bool handle(const SDL_Event& e);
    // Once the frame's events are in: the sticks, the focus, held directions.
    void frame(double dt);
    // The left stick's walking input (zero while it moves the focus).
    glm::vec2 walk() const { return walk_; }
    bool takeScreenshotRequest();
    // Drops every held button and stick (the window lost focus).
    void releaseAll();

    // The play scripts' virtual pad: "connect", "disconnect", "press BUTTON", "hold BUTTON",
    // "release BUTTON", "stick left|right X Y" (-1..1, y up). Steps apply one a frame, in order.
    // Returns "" or what went wrong.
    std::string script(const std::vector<std::string>& words);
    // Steps still to play, or the last one's event not read yet.
    bool scriptBusy() const { return !steps_.empty() || stepUnread_; }

private:
    struct Step {
        enum class Kind { Disconnect, Button, Axis } kind;
        int index = 0;
        Sint16 value = 0;
    };
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void onButton(SDL_GameControllerButton button, bool down);
    void moveFocus(int dx, int dy);
    void activateFocus();
    bool walkingAllowed() const;
    void rumble(HapticKind kind);
    void applyScriptStep();

    UiRenderer& ui_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_JoystickID lastUsed_ = -1;
    float axes_[SDL_CONTROLLER_AXIS_MAX] = {};
    glm::vec2 walk_{0};
    bool screenshot_ = false;

    Ref<Widget> focus_;
    bool focusShown_ = false;
    std::vector<const Widget*> seen_;  // what the focus could reach last frame
    Ref<Widget> newest_;               // the last widget to appear
    // A held direction (d-pad or stick) repeats.
    glm::ivec2 held_{0};
    double heldFor_ = 0, nextRepeat_ = 0;
    bool dpadHeld_[4] = {};  // up, down, left, right

    // The script's virtual pad.
    int virtualIndex_ = -1;
    SDL_Joystick* virtual_ = nullptr;
    std::deque<Step> steps_;
    bool stepUnread_ = false;
};

}  // namespace sr::app::desktop
