#include "desktop/PadMapper.h"

#include <algorithm>
#include <cmath>

#include "desktop/UiRenderer.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/platform/Input.h"
#include "engine/platform/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace sr::app::desktop {
namespace {

constexpr float kDeadZone = 0.2f;
constexpr float kFocusPush = 0.5f;         // stick deflection that moves the focus
constexpr double kRepeatAfter = 0.35;      // s a direction is held before it repeats
constexpr double kRepeatEvery = 0.12;
constexpr float kLookPerSecond = 40.0f;    // look units at full deflection (a unit is about 4 degrees)
constexpr float kSliderSteps = 20.0f;      // left or right moves a slider by 1/20 of its range

struct Named {
    SDL_GameControllerButton button;
    const char* name;
};
// The names the bindings use; B and the d-pad are the pad's own.
constexpr Named kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},           {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},           {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},     {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LS"},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RS"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LB"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
};

const char* nameOf(SDL_GameControllerButton b) {
    for (const Named& n : kButtons)
        if (n.button == b) return n.name;
    return "";
}

int buttonNamed(const std::string& name) {
    for (const Named& n : kButtons)
        if (name == n.name) return n.button;
    return -1;
}

// A stick's two axes with the dead zone taken out, so a small push starts from zero.
glm::vec2 stick(float x, float y) {
    glm::vec2 v(x, y);
    const float len = glm::length(v);
    if (len < kDeadZone) return {0, 0};
    return v / len * std::min(1.0f, (len - kDeadZone) / (1.0f - kDeadZone));
}

Ref<Widget> nearestMiddle(const std::vector<UiRenderer::Hit>& all) {
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 centre{io.DisplaySize.x / 2, io.DisplaySize.y / 2};
    const UiRenderer::Hit* best = nullptr;
    float bestDistance = 0;
    for (const UiRenderer::Hit& h : all) {
        const float dx = (h.rect.x + h.rect.z) / 2 - centre.x, dy = (h.rect.y + h.rect.w) / 2 - centre.y;
        const float d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = &h;
            bestDistance = d;
        }
    }
    return best ? best->widget : Ref<Widget>{};
}

float axisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

struct Strength {
    Uint16 low, high;
    Uint32 ms;
    const char* name;
};
// Light, medium and heavy; the other kinds feel like the nearest of them.
Strength strengthOf(HapticKind k) {
    switch (k) {
        case HapticKind::LightImpact:
        case HapticKind::SoftImpact: return {0x3000, 0x5000, 60, "light"};
        case HapticKind::MediumImpact:
        case HapticKind::Success: return {0x7000, 0x9000, 100, "medium"};
        default: return {0xFFFF, 0xFFFF, 180, "heavy"};
    }
}

int SDLCALL virtualRumble(void*, Uint16 low, Uint16 high) {
    Log::info("pad: the virtual pad rumbled " + std::to_string(low) + "/" + std::to_string(high));
    return 0;
}

}  // namespace

PadMapper::PadMapper(UiRenderer& ui) : ui_(ui) {
    // Pads already plugged in announce themselves as added devices on the first poll.
    Haptics::setListener([this](HapticKind k) { rumble(k); });
}

PadMapper::~PadMapper() {
    Haptics::setListener({});
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (virtual_) SDL_JoystickClose(virtual_);
    if (virtualIndex_ >= 0) SDL_JoystickDetachVirtual(virtualIndex_);
}

void PadMapper::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // opened already: SDL counts the opens
        return;
    }
    pads_[id] = pad;
    if (lastUsed_ < 0) lastUsed_ = id;
    const char* name = SDL_GameControllerName(pad);
    Log::info(std::string("pad: connected ") + (name ? name : "a game controller"));
}

void PadMapper::close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    if (lastUsed_ == id) lastUsed_ = pads_.empty() ? -1 : pads_.begin()->first;
    if (pads_.empty()) releaseAll();
    Log::info("pad: disconnected");
}

bool PadMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!pads_.count(e.cbutton.which)) return true;
            lastUsed_ = e.cbutton.which;
            onButton(static_cast<SDL_GameControllerButton>(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!pads_.count(e.caxis.which) || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            axes_[e.caxis.axis] = axisValue(e.caxis.value);
            // A resting stick's jitter does not make the pad the device in use.
            if (std::abs(axes_[e.caxis.axis]) > kDeadZone) {
                lastUsed_ = e.caxis.which;
                Input::setLastDevice(InputDevice::Pad);
            }
            return true;
        default: return false;
    }
}

void PadMapper::onButton(SDL_GameControllerButton button, bool down) {
    if (down) Input::setLastDevice(InputDevice::Pad);
    const std::string name = nameOf(button);
    if (KeyBindings::capturingPad()) {
        // The settings page asks for a button: B cancels, as Escape does for a key.
        if (down) KeyBindings::deliverCaptured(name == "B" ? "Escape" : name);
        return;
    }
    const int dir = button == SDL_CONTROLLER_BUTTON_DPAD_UP      ? 0
                    : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? 1
                    : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT  ? 2
                    : button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? 3
                                                                 : -1;
    if (dir >= 0) {
        dpadHeld_[dir] = down;
        return;  // frame() moves the focus, with the repeat
    }
    if (button == SDL_CONTROLLER_BUTTON_B) {
        Input::setKey(Key::Escape, down);
        return;
    }
    const auto action = KeyBindings::actionOfPadButton(name);
    if (!action) return;
    switch (*action) {
        case KeyAction::Use:
            if (focusShown_ && focus_) {
                if (down) activateFocus();
            } else {
                Input::setKey(Key::E, down);
            }
            break;
        case KeyAction::Pause: Input::setKey(Key::Pause, down); break;
        case KeyAction::Screenshot: screenshot_ = screenshot_ || down; break;
        case KeyAction::RotateLeft:
        case KeyAction::RotateRight:
            if (down)
                if (auto* b = dynamic_cast<Button*>(ui_.shortcutButton(*action).get())) b->press();
            break;
        default: break;
    }
}

bool PadMapper::walkingAllowed() const {
    // A panel over the middle of the window is a menu, whatever the walker may do behind it.
    if (ui_.panelOverView()) return false;
    for (FirstPersonInput* in : Scene::current().findComponents<FirstPersonInput>())
        if (!in->movementAllowed || in->movementAllowed()) return true;
    return false;
}

void PadMapper::activateFocus() {
    Widget* w = focus_.get();
    if (auto* b = dynamic_cast<Button*>(w)) b->press();
    else if (auto* t = dynamic_cast<Toggle*>(w)) t->click();
}

void PadMapper::moveFocus(int dx, int dy) {
    const std::vector<UiRenderer::Hit> all = ui_.focusable();
    if (all.empty()) return;
    auto at = std::find_if(all.begin(), all.end(), [&](const UiRenderer::Hit& h) { return h.widget == focus_; });
    if (at == all.end() || !focusShown_) {
        // The first push shows the focus where it starts: in the showroom on the button that
        // appeared last (the action of the zone walked into) or else the one nearest the middle,
        // on a menu on the first in reading order.
        const bool newestThere = std::any_of(all.begin(), all.end(), [&](const UiRenderer::Hit& h) { return h.widget == newest_; });
        focus_ = !walkingAllowed() ? all.front().widget : newestThere ? newest_ : nearestMiddle(all);
        focusShown_ = true;
        return;
    }
    Widget* w = focus_.get();
    if (dx != 0) {
        if (auto* s = dynamic_cast<Slider*>(w)) {
            s->slideTo(std::clamp(s->value() + static_cast<float>(dx) * (s->max() - s->min()) / kSliderSteps, s->min(), s->max()));
            return;
        }
        if (auto* t = dynamic_cast<Toggle*>(w)) {
            if (t->isOn() != (dx > 0)) t->click();
            return;
        }
    }
    if (dx != 0) {
        // Left and right go back and on in reading order, round from the last to the first.
        const long n = static_cast<long>(all.size());
        focus_ = all[static_cast<std::size_t>(((at - all.begin()) + dx + n) % n)].widget;
        return;
    }
    // Up and down: the nearest row that way, and in it the widget nearest across.
    auto middle = [](const ImVec4& r) { return glm::vec2((r.x + r.z) / 2, (r.y + r.w) / 2); };
    const glm::vec2 from = middle(at->rect);
    const float tolerance = (at->rect.w - at->rect.y) / 2;
    const UiRenderer::Hit* best = nullptr;
    float bestRow = 0, bestAcross = 0;
    for (const UiRenderer::Hit& h : all) {
        const glm::vec2 m = middle(h.rect);
        const float ahead = (m.y - from.y) * static_cast<float>(dy);
        if (ahead <= tolerance) continue;
        const float across = std::abs(m.x - from.x);
        const bool sameRow = best && std::abs(ahead - bestRow) <= tolerance;
        if (!best || (sameRow ? across < bestAcross : ahead < bestRow)) {
            if (!best || !sameRow) bestRow = ahead;
            best = &h;
            bestAcross = across;
        }
    }
    if (best) focus_ = best->widget;
}

void PadMapper::frame(double dt) {
    stepUnread_ = false;  // this frame's events are in
    applyScriptStep();
    if (pads_.empty()) {
        // Nothing to read or show: a game played without a pad pays nothing here.
        walk_ = {0, 0};
        focus_ = nullptr;
        focusShown_ = false;
        seen_.clear();
        ui_.setFocus(nullptr);
        return;
    }
    const bool walking = walkingAllowed();
    const glm::vec2 left = stick(axes_[SDL_CONTROLLER_AXIS_LEFTX], axes_[SDL_CONTROLLER_AXIS_LEFTY]);
    const glm::vec2 right = stick(axes_[SDL_CONTROLLER_AXIS_RIGHTX], axes_[SDL_CONTROLLER_AXIS_RIGHTY]);
    walk_ = walking ? glm::vec2(left.x, -left.y) : glm::vec2(0);
    // Walking off puts the focus away: the use button uses again.
    if (walking && walk_ != glm::vec2(0)) focusShown_ = false;
    if (right != glm::vec2(0)) {
        // Squared, so a small push aims finely and a full one turns fast.
        const glm::vec2 curve = right * glm::length(right);
        Input::addMouseLook(glm::vec2(curve.x, -curve.y) * kLookPerSecond * static_cast<float>(dt));
    }

    // The focus follows the panel: a widget gone takes it to the first one on a menu, and
    // hides it in the showroom.
    const std::vector<UiRenderer::Hit> all = ui_.focusable();
    std::vector<const Widget*> now;
    Ref<Widget> firstNew, firstNewOnBar;
    // A bar's button that comes back with a panel (one that gave way to the panel below) is
    // not where the panel starts.
    auto onBar = [](const Widget* w) {
        for (const SceneObject* o = w->object(); o; o = o->parent())
            if (const Widget* up = o->get<Widget>(); up && up->reservesArea) return true;
        return false;
    };
    for (const UiRenderer::Hit& h : all) {
        now.push_back(h.widget.get());
        if (std::find(seen_.begin(), seen_.end(), h.widget.get()) == seen_.end() && !seen_.empty()) {
            newest_ = h.widget;
            Ref<Widget>& first = onBar(h.widget.get()) ? firstNewOnBar : firstNew;
            if (!first) first = h.widget;
        }
    }
    if (!firstNew) firstNew = firstNewOnBar;
    seen_ = std::move(now);
    // A panel that opens (or comes back from under another) takes the focus to its first widget.
    if (!walking && firstNew && focusShown_) focus_ = firstNew;
    const bool onScreen =
        std::any_of(all.begin(), all.end(), [&](const UiRenderer::Hit& h) { return h.widget == focus_; });
    if (!onScreen) {
        focus_ = nullptr;
        focusShown_ = false;
        if (!walking && !all.empty()) {
            focus_ = all.front().widget;
            focusShown_ = true;
        }
    }

    glm::ivec2 dir{0};
    if (dpadHeld_[0]) dir.y = -1;
    if (dpadHeld_[1]) dir.y = 1;
    if (dpadHeld_[2]) dir.x = -1;
    if (dpadHeld_[3]) dir.x = 1;
    if (dir == glm::ivec2(0) && !walking) {
        if (std::abs(left.x) >= kFocusPush && std::abs(left.x) >= std::abs(left.y)) dir.x = left.x > 0 ? 1 : -1;
        else if (std::abs(left.y) >= kFocusPush) dir.y = left.y > 0 ? 1 : -1;
    }
    if (dir != held_) {
        held_ = dir;
        heldFor_ = 0;
        nextRepeat_ = kRepeatAfter;
        if (dir != glm::ivec2(0)) moveFocus(dir.x, dir.y);
    } else if (dir != glm::ivec2(0)) {
        heldFor_ += dt;
        if (heldFor_ >= nextRepeat_) {
            nextRepeat_ += kRepeatEvery;
            moveFocus(dir.x, dir.y);
        }
    }
    ui_.setFocus(focusShown_ && Input::lastDevice() == InputDevice::Pad ? focus_.get() : nullptr);
}

bool PadMapper::takeScreenshotRequest() {
    const bool r = screenshot_;
    screenshot_ = false;
    return r;
}

void PadMapper::releaseAll() {
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    std::fill(std::begin(dpadHeld_), std::end(dpadHeld_), false);
    walk_ = {0, 0};
}

void PadMapper::rumble(HapticKind kind) {
    auto it = pads_.find(lastUsed_);
    if (it == pads_.end()) return;
    const Strength s = strengthOf(kind);
    if (SDL_GameControllerRumble(it->second, s.low, s.high, s.ms) == 0) Log::info(std::string("pad: rumble ") + s.name);
}

std::string PadMapper::script(const std::vector<std::string>& w) {
    auto number = [](const std::string& text, float& out) {
        const auto v = FloatText::parseFloat(text);
        if (v) out = *v;
        return v && out >= -1 && out <= 1;
    };
    if (w.size() == 1 && w[0] == "connect") {
        if (virtualIndex_ >= 0) return "a virtual pad connected already";
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        // Every button and axis of the standard layout, each at its own index.
        desc.button_mask = (1u << desc.nbuttons) - 1;
        desc.axis_mask = (1u << desc.naxes) - 1;
        desc.name = "Showroom virtual pad";
        desc.Rumble = virtualRumble;
        virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        if (virtualIndex_ < 0) return std::string("no virtual pad: ") + SDL_GetError();
        virtual_ = SDL_JoystickOpen(virtualIndex_);
        if (!virtual_) return std::string("no virtual pad: ") + SDL_GetError();
        return "";
    }
    if (!virtual_) return "no virtual pad (pad connect first)";
    if (w.size() == 1 && w[0] == "disconnect") {
        steps_.push_back({Step::Kind::Disconnect});
        return "";
    }
    if (w.size() == 2 && (w[0] == "press" || w[0] == "hold" || w[0] == "release")) {
        const int b = buttonNamed(w[1]);
        if (b < 0) return "no pad button " + w[1] + " (A, B, X, Y, Back, Start, LS, RS, LB, RB, Up, Down, Left, Right)";
        if (w[0] != "release") steps_.push_back({Step::Kind::Button, b, 1});
        if (w[0] != "hold") steps_.push_back({Step::Kind::Button, b, 0});
        return "";
    }
    float x = 0, y = 0;
    if (w.size() == 4 && w[0] == "stick" && (w[1] == "left" || w[1] == "right") && number(w[2], x) && number(w[3], y)) {
        const int ax = w[1] == "left" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
        // Up on a stick is a negative axis.
        steps_.push_back({Step::Kind::Axis, ax, static_cast<Sint16>(std::lround(x * 32767))});
        steps_.push_back({Step::Kind::Axis, ax + 1, static_cast<Sint16>(std::lround(-y * 32767))});
        return "";
    }
    return "connect, disconnect, press|hold|release BUTTON or stick left|right X Y (-1 to 1)";
}

void PadMapper::applyScriptStep() {
    // Both axes of a stick move together; everything else is one step a frame, so a press and
    // its release land in different frames.
    while (!steps_.empty() && virtual_) {
        const Step s = steps_.front();
        steps_.pop_front();
        switch (s.kind) {
            case Step::Kind::Disconnect:
                SDL_JoystickClose(virtual_);
                virtual_ = nullptr;
                SDL_JoystickDetachVirtual(virtualIndex_);
                virtualIndex_ = -1;
                steps_.clear();
                return;
            case Step::Kind::Button:
                SDL_JoystickSetVirtualButton(virtual_, s.index, static_cast<Uint8>(s.value));
                stepUnread_ = true;
                return;
            case Step::Kind::Axis:
                SDL_JoystickSetVirtualAxis(virtual_, s.index, s.value);
                stepUnread_ = true;
                if (s.index == SDL_CONTROLLER_AXIS_LEFTX || s.index == SDL_CONTROLLER_AXIS_RIGHTX) continue;
                return;
            default: return;
        }
    }
}

}  // namespace sr::app::desktop
