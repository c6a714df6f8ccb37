/*
 * Holds the player's input in a single static State that a front end writes and the game reads.
 * beginFrame() clears what lasts one frame (deltas, key edges, finished touches), and the feeding
 * methods then add to it. Held keys, the walk vector, look settings, cursor flags and the last
 * device carry over until they are set again or reset() restores the defaults.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include <array>

namespace sr {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct State {
    std::vector<Touch> touches;
    glm::vec2 pointer{0.0f};
    std::array<bool, kKeys> held{}, down{}, up{};
    glm::vec2 walk{0.0f};
    glm::vec2 look{0.0f};
    bool cursorLocked = false;
    InputDevice lastDevice = InputDevice::KeyboardMouse;
    bool touchScreen = false;
    bool cursorVisible = true;
    float sensitivity = 1.0f;
    bool inverted = false;
};

State& state() {
    static State s;
    return s;
}

// An out-of-range key, Key::Count included, falls on slot 0, which is Escape's, so the arrays are
// not indexed past their end.
std::size_t slot(Key k) {
    auto i = static_cast<std::size_t>(k);
    return i < kKeys ? i : 0;
}

}  // namespace

void Input::reset() { state() = State{}; }

void Input::beginFrame() {
    State& s = state();
    s.pointer = glm::vec2(0.0f);
    s.look = glm::vec2(0.0f);
    s.down.fill(false);
    s.up.fill(false);
    // Finished touches stay through the frame that fed them, so the game can see the release, and
    // go at the start of the next one.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = Touch::Phase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
// The reference points into the touch list, so a later feedTouch(), setTouches() or beginFrame()
// can change or invalidate it.
const Touch& Input::touch(int index) {
    static const Touch none{-1, glm::vec2(0.0f), glm::vec2(0.0f), Touch::Phase::Canceled};
    if (index < 0 || index >= touchCount()) return none;
    return state().touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return state().touches; }
void Input::setTouches(std::vector<Touch> touches) { state().touches = std::move(touches); }

void Input::feedTouch(int id, glm::vec2 position, Touch::Phase phase) {
    for (auto& t : state().touches) {
        if (t.id != id) continue;
        // Moves add up: a resting touch at x 10, fed at 15 and then 12 in one frame, ends with a
        // delta of 5 - 3 = 2.
        t.deltaPosition += position - t.position;
        t.position = position;
        // A touch that began this frame stays Began when it also moves.
        if (!(t.phase == Touch::Phase::Began && phase == Touch::Phase::Moved)) t.phase = phase;
        return;
    }
    state().touches.push_back(Touch{id, position, glm::vec2(0.0f), phase});
}

float Input::getAxis(std::string_view name) {
    if (name == "Mouse X") return state().pointer.x;
    if (name == "Mouse Y") return state().pointer.y;
    return 0.0f;
}
void Input::addPointerDelta(glm::vec2 delta) { state().pointer += delta; }

bool Input::getKey(Key key) { return state().held[slot(key)]; }
bool Input::getKeyDown(Key key) { return state().down[slot(key)]; }
bool Input::getKeyUp(Key key) { return state().up[slot(key)]; }
void Input::setKey(Key key, bool held) {
    State& s = state();
    std::size_t i = slot(key);
    // Edges come from a change of state, so a repeated press gives no second down. A press and
    // release within one frame leaves both down and up set with held false, so a short tap is
    // still seen.
    if (held && !s.held[i]) s.down[i] = true;
    if (!held && s.held[i]) s.up[i] = true;
    s.held[i] = held;
}

glm::vec2 Input::walkInput() { return state().walk; }
void Input::setWalkInput(glm::vec2 v) { state().walk = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f)); }
glm::vec2 Input::lookInput() { return state().look; }
void Input::addLookDelta(glm::vec2 delta) { state().look += delta; }
void Input::addMouseLook(glm::vec2 delta) {
    const State& s = state();
    // With sensitivity 0.5 and inversion on, (10, 4) adds (5, -2); addLookDelta() itself applies
    // neither setting.
    addLookDelta(glm::vec2(delta.x, s.inverted ? -delta.y : delta.y) * s.sensitivity);
}
float Input::lookSensitivity() { return state().sensitivity; }
void Input::setLookSensitivity(float v) {
    if (std::isnan(v)) return;
    state().sensitivity = std::clamp(v, 0.1f, 5.0f);
}
bool Input::lookInverted() { return state().inverted; }
void Input::setLookInverted(bool on) { state().inverted = on; }

InputDevice Input::lastDevice() { return state().lastDevice; }
void Input::setLastDevice(InputDevice device) { state().lastDevice = device; }
bool Input::touchScreen() { return state().touchScreen; }
void Input::setTouchScreen(bool present) { state().touchScreen = present; }

void Input::setCursorLocked(bool locked) { state().cursorLocked = locked; }
bool Input::cursorLocked() { return state().cursorLocked; }
void Input::setCursorVisible(bool visible) { state().cursorVisible = visible; }
bool Input::cursorVisible() { return state().cursorVisible; }

}  // namespace sr
