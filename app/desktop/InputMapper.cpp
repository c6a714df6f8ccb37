/*
 * Turns SDL's events into the game's input state and into actions on UI widgets. pump() drains the
 * queue, sending keys to onKey(), the mouse to onButton() and onMotion(), and fingers to
 * onFinger(), which either steers the walk or passes the finger on as a left mouse button. A left
 * press is classified once by a hit test, and press_ then decides what motion and release mean.
 * Keys, stick finger and pad meet in updateWalk(). afterFrame() picks up what the game itself did
 * to the cursor lock and the text focus.
 */
#include "desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace sr::app::desktop {
namespace {

constexpr float kClickSlop = 6.0f;       // pixels a click may wander
constexpr Uint32 kClickTicks = 300;      // ms a click may last
constexpr float kPageDragStart = 14.0f;  // pixels of horizontal drag that turn a press into a swipe

// Leaves k unset when it returns false, so test the result before using k.
bool keyFor(SDL_Scancode sc, Key& k) {
    switch (sc) {
        case SDL_SCANCODE_ESCAPE: k = Key::Escape; return true;
        case SDL_SCANCODE_W: k = Key::W; return true;
        case SDL_SCANCODE_A: k = Key::A; return true;
        case SDL_SCANCODE_S: k = Key::S; return true;
        case SDL_SCANCODE_D: k = Key::D; return true;
        case SDL_SCANCODE_UP: k = Key::Up; return true;
        case SDL_SCANCODE_DOWN: k = Key::Down; return true;
        case SDL_SCANCODE_LEFT: k = Key::Left; return true;
        case SDL_SCANCODE_RIGHT: k = Key::Right; return true;
        case SDL_SCANCODE_SPACE: k = Key::Space; return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: k = Key::Enter; return true;
        case SDL_SCANCODE_BACKSPACE: k = Key::Backspace; return true;
        case SDL_SCANCODE_F1: k = Key::F1; return true;
        default: return false;
    }
}

// The arrow keys walk too, unless bound to something else.
int arrowSlot(SDL_Scancode sc) {
    // Slots are forward, back, left, right: the order in which updateWalk() reads walkKeys_.
    switch (sc) {
        case SDL_SCANCODE_UP: return 0;
        case SDL_SCANCODE_DOWN: return 1;
        case SDL_SCANCODE_LEFT: return 2;
        case SDL_SCANCODE_RIGHT: return 3;
        default: return -1;
    }
}

// Bindings are stored as key names but events are matched by scancode, so the name is looked up
// through the current keyboard layout. An unknown name gives SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeNamed(const std::string& name) {
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key == SDLK_UNKNOWN ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromKey(key);
}

// Climbs from the widget's own object through its parents, so a button nested deep in a page finds
// the nearest PagedView. w must not be null.
PagedView* pagedViewAbove(const Widget* w) {
    for (const SceneObject* o = w->object(); o; o = o->parent())
        if (auto* pv = o->get<PagedView>()) return pv;
    return nullptr;
}

glm::vec2 gv(ImVec2 p) { return {p.x, p.y}; }

}  // namespace

// SDL gives mouse positions in window units, which can be larger than a pixel on a dense display.
// With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200. A window of zero size uses
// a factor of 1 instead of dividing by zero.
ImVec2 InputMapper::toPixels(int x, int y) const {
    glm::ivec2 win = window_.windowSize(), px = window_.drawableSize();
    float kx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    float ky = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    return {static_cast<float>(x) * kx, static_cast<float>(y) * ky};
}

// The conversion only scales and adds no offset, so it holds for differences too.
ImVec2 InputMapper::relToPixels(int dx, int dy) const { return toPixels(dx, dy); }

// Changes SDL's relative mode together with the game's cursor lock and visibility. They have to
// agree, because afterFrame() compares the game's lock with captured_ to notice that the game has
// let the cursor go.
void InputMapper::setCapture(bool on) {
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    Input::setCursorLocked(on);
    Input::setCursorVisible(!on);
}

// Moves the text focus to a field, or to none for null. The old field's edit is ended only if it
// still counts as focused, since the game may have ended it already. SDL's text input is not
// switched here: afterFrame() does that from focused_.
void InputMapper::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    if (old && old->focused()) old->endEdit();
    focused_ = field;
    if (field) {
        field->focus();
        setCapture(false);
        // Keys released while typing never reach the walk: start from nothing held.
        for (bool& k : walkKeys_) k = false;
        for (int i = 0; i < static_cast<int>(Key::Count); ++i) Input::setKey(static_cast<Key>(i), false);
    }
}

// Looks the key names up again only when the bindings' version has changed, so it can be called on
// every key event. bound_ is indexed by KeyAction.
void InputMapper::refreshBindings() {
    if (bindingsVersion_ == KeyBindings::version()) return;
    bindingsVersion_ = KeyBindings::version();
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const auto action = static_cast<KeyAction>(i);
        bound_[i] = scancodeNamed(KeyBindings::key(action));
        if (bound_[i] == SDL_SCANCODE_UNKNOWN) {
            Log::write(std::string("keys: no key is named ") + KeyBindings::key(action) + "; " + KeyBindings::actionName(action) +
                       " uses " + KeyBindings::defaultKey(action));
            bound_[i] = scancodeNamed(KeyBindings::defaultKey(action));
        }
    }
}

// The first four actions are the walk directions in slot order. After them, a key bound to any
// other action is refused, and only a key that is still free may count as an arrow. With Up bound
// to the screenshot, for example, this returns -1 and Up does not walk.
int InputMapper::walkSlot(SDL_Scancode sc) const {
    for (int i = 0; i < 4; ++i)
        if (bound_[static_cast<std::size_t>(i)] == sc) return i;
    for (SDL_Scancode b : bound_)
        if (b == sc) return -1;
    return arrowSlot(sc);
}

// Chooses one source for the walk: a finger on the stick wins even at standstill, then the keys,
// then the pad when the keys give no movement. While a text field has the focus the walk is zero,
// whatever is held.
void InputMapper::updateWalk() {
    glm::vec2 w(0);
    if (!focused_) {
        w.y = (walkKeys_[0] ? 1.0f : 0.0f) - (walkKeys_[1] ? 1.0f : 0.0f);
        w.x = (walkKeys_[3] ? 1.0f : 0.0f) - (walkKeys_[2] ? 1.0f : 0.0f);
        // Forward and right together give (1, 1), which is 1.414 long; the factor brings the
        // length back to 1, so a diagonal is no faster.
        if (w.x != 0 && w.y != 0) w *= 0.70710678f;
        if (stickFinger_ >= 0)
            w = stickWalk_;
        else if (w == glm::vec2(0))
            w = pad_.walk();
    }
    // Only changes are written, so a play script's walking is not overwritten every frame.
    if (w != lastWalk_) {
        Input::setWalkInput(w);
        lastWalk_ = w;
    }
}

// Lets go of everything held when the window loses the focus, because the matching releases may
// never arrive. The stick finger is forgotten before updateWalk() runs, or its walk would still
// win there.
void InputMapper::releaseAll() {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) Input::setKey(static_cast<Key>(i), false);
    for (bool& k : walkKeys_) k = false;
    stickFinger_ = pointerFinger_ = -1;
    stickWalk_ = glm::vec2(0);
    updateWalk();
    // Needs the old press_, so it comes before the reset: a press on the view has a touch open in
    // the game.
    if (press_ == Press::View) Input::feedTouch(0, gv(lastAt_), Touch::Phase::Canceled);
    if (rightDrag_) Input::feedTouch(1, gv(lastAt_), Touch::Phase::Canceled);
    press_ = Press::None;
    rightDrag_ = false;
    setCapture(false);
}

// Offers the key to one taker after another: a key prompt, the shortcuts, the focused text field,
// Escape's special cases, and last the walk and the game's keys. A taker that uses the key up
// returns, so the order decides who gets it.
void InputMapper::onKey(const SDL_KeyboardEvent& e, bool down, Requests& r) {
    const SDL_Scancode sc = e.keysym.scancode;
    refreshBindings();
    if (KeyBindings::capturing() && down && !e.repeat && !focused_) {
        // A "press a key" prompt takes the key whole; Escape there cancels, and is no Back.
        KeyBindings::deliverCaptured(SDL_GetKeyName(e.keysym.sym));
        // Holds until Escape is released, so its repeats and its release do not reach the game
        // either.
        if (sc == SDL_SCANCODE_ESCAPE) escapeSwallowed_ = true;
        return;
    }
    const auto bound = [&](KeyAction a) { return sc == bound_[static_cast<std::size_t>(a)]; };
    if (down && !e.repeat) {
        if (bound(KeyAction::Screenshot)) r.screenshot = true;
        // Turning goes through the on-screen button's press(), and nothing happens when
        // shortcutButton() gives no Button.
        for (KeyAction turn : {KeyAction::RotateLeft, KeyAction::RotateRight})
            if (bound(turn) && !focused_)
                if (auto* b = dynamic_cast<Button*>(ui_.shortcutButton(turn).get())) b->press();
        // Returns at once so that Alt+Enter does not also end a text edit or reach the game as
        // Enter.
        if (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (e.keysym.mod & KMOD_ALT))) {
            r.toggleFullscreen = true;
            return;
        }
        if (sc == SDL_SCANCODE_F3) r.toggleStats = true;
    }
    // Key releases are dropped here; that leaves no key stuck, since focus() has already set them
    // all to up.
    if (InputField* f = focused_.get()) {
        // Typing goes to the field; only its own editing keys act.
        if (!down) return;
        // Repeats are not filtered out here, so holding Backspace keeps deleting.
        if (sc == SDL_SCANCODE_BACKSPACE) f->backspace();
        else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || sc == SDL_SCANCODE_ESCAPE) focus(nullptr);
        else if (sc == SDL_SCANCODE_V && (e.keysym.mod & KMOD_CTRL)) {
            if (char* clip = SDL_GetClipboardText()) {
                // SDL allocates the clipboard text for the caller, who must give it back with
                // SDL_free.
                f->insertText(clip);
                SDL_free(clip);
            }
        }
        if (sc == SDL_SCANCODE_ESCAPE) escapeSwallowed_ = true;
        return;
    }
    if (sc == SDL_SCANCODE_ESCAPE) {
        // With the pointer captured, Escape only frees it; otherwise it is the game's Back.
        if (down && !e.repeat && captured_) {
            setCapture(false);
            escapeSwallowed_ = true;
            return;
        }
        // The release clears the flag, so the next press of Escape is Back again.
        if (escapeSwallowed_) {
            if (!down) escapeSwallowed_ = false;
            return;
        }
    }
    // Does not return: a walking key is also passed to the game as its own Key below.
    if (int slot = walkSlot(sc); slot >= 0) {
        walkKeys_[slot] = down;
        updateWalk();
    }
    Key k;
    if (keyFor(sc, k) && !e.repeat) Input::setKey(k, down);
    // These three actions are sent under fixed Keys whichever key is bound to them, so the game
    // reads the same Key after a rebinding.
    if (!e.repeat && bound(KeyAction::Use)) Input::setKey(Key::E, down);  // the use action's key
    if (!e.repeat && bound(KeyAction::Pause)) Input::setKey(Key::Pause, down);
    if (!e.repeat && bound(KeyAction::Finances)) Input::setKey(Key::Finances, down);
}

// A left press sets press_ from what lies under the pointer; the release acts on that choice and
// then clears it. The right button has its own path and never touches press_.
void InputMapper::onButton(const SDL_MouseButtonEvent& e, bool down) {
    const ImVec2 p = toPixels(e.x, e.y);
    if (e.button == SDL_BUTTON_RIGHT) {
        // A right drag is a second finger: two touches, as a pinch-and-turn gesture gives.
        if (captured_) return;
        if (down && press_ == Press::None) {
            rightDrag_ = true;
            downAt_ = lastAt_ = p;
            Input::feedTouch(0, gv(p), Touch::Phase::Began);
            // The second finger stays 80 pixels to the right of the first for the whole drag, so
            // the pair moves without pinching.
            Input::feedTouch(1, {p.x + 80, p.y}, Touch::Phase::Began);
        } else if (!down && rightDrag_) {
            rightDrag_ = false;
            Input::feedTouch(0, gv(p), Touch::Phase::Ended);
            Input::feedTouch(1, {p.x + 80, p.y}, Touch::Phase::Ended);
        }
        return;
    }
    if (e.button != SDL_BUTTON_LEFT) return;
    if (captured_) return;  // the pointer is hidden; Escape frees it first

    if (down) {
        downAt_ = lastAt_ = p;
        dragDistance_ = 0;
        downTicks_ = SDL_GetTicks();
        pageOf_ = nullptr;
        const UiRenderer::Hit hit = ui_.hitTest(p);
        InputField* clickedField = hit.kind == UiRenderer::HitKind::InputField
                                       ? dynamic_cast<InputField*>(hit.widget.get())
                                       : nullptr;
        // A click on the focused field itself keeps the edit going; a click anywhere else ends it.
        if (focused_ && clickedField != focused_.get()) focus(nullptr);
        switch (hit.kind) {
            case UiRenderer::HitKind::AdClose:
                // With any other kind of network the cast gives null and the click is just
                // blocked.
                if (auto net = std::dynamic_pointer_cast<ads::SimulatedAdNetwork>(ads::MobileAds::network()))
                    net->closeAd(hit.ad);
                press_ = Press::Blocked;
                break;
            case UiRenderer::HitKind::Ad:
            case UiRenderer::HitKind::Blocker: press_ = Press::Blocked; break;
            case UiRenderer::HitKind::Button:
                press_ = Press::Button;
                pressed_ = hit.widget;
                // Remembered so that a sideways drag can still turn this press into a swipe in
                // onMotion().
                pageOf_ = pagedViewAbove(hit.widget.get());
                break;
            case UiRenderer::HitKind::Toggle:
                press_ = Press::Toggle;
                pressed_ = hit.widget;
                break;
            case UiRenderer::HitKind::Slider:
                press_ = Press::Slider;
                pressed_ = hit.widget;
                // A made-up motion brings the slider to the clicked point at once. press_ and
                // pressed_ must be set before it, as onMotion() reads both; lastAt_ is already p,
                // so it adds no movement.
                onMotion(SDL_MouseMotionEvent{SDL_MOUSEMOTION, e.timestamp, e.windowID, e.which, 0, e.x, e.y, 0, 0});
                break;
            case UiRenderer::HitKind::InputField:
                press_ = Press::Blocked;
                focus(clickedField);
                break;
            case UiRenderer::HitKind::PagedView:
                press_ = Press::Page;
                pageOf_ = dynamic_cast<PagedView*>(hit.widget.get());
                break;
            case UiRenderer::HitKind::None:
                press_ = Press::View;
                Input::feedTouch(0, gv(p), Touch::Phase::Began);
                break;
        }
        return;
    }

    // Release.
    const UiRenderer::Hit hit = ui_.hitTest(p);
    switch (press_) {
        case Press::View: {
            Input::feedTouch(0, gv(p), Touch::Phase::Ended);
            // dragDistance_ is the length of the whole path, so a drag that comes back to its
            // start is no click. Moving 4 pixels in 200 ms is one, and captures the mouse unless
            // it came from a finger.
            bool click = dragDistance_ < kClickSlop && SDL_GetTicks() - downTicks_ < kClickTicks;
            if (click && !fromFinger_) setCapture(true);
            break;
        }
        case Press::Button:
            if (auto* b = dynamic_cast<Button*>(pressed_.get()); b && hit.widget == pressed_) b->press();
            break;
        case Press::Toggle:
            if (auto* t = dynamic_cast<Toggle*>(pressed_.get()); t && hit.widget == pressed_) t->click();
            break;
        case Press::Page:
            // The UI scale turns pixels into the UI's own units: 120 pixels at scale 2 are a swipe
            // of 60.
            if (auto* pv = pageOf_.get()) pv->swipe((p.x - downAt_.x) / ui_.scale());
            break;
        case Press::Slider:
            // A slider is released wherever the pointer is, since its drag may leave the bar.
            if (auto* s = dynamic_cast<Slider*>(pressed_.get())) s->release();
            break;
        default: break;
    }
    press_ = Press::None;
    pressed_ = nullptr;
    pageOf_ = nullptr;
}

// While captured only relative motion counts, and it turns the look. Otherwise the movement is
// measured from lastAt_, and press_ and rightDrag_ decide who gets it.
void InputMapper::onMotion(const SDL_MouseMotionEvent& e) {
    if (captured_) {
        ImVec2 d = relToPixels(e.xrel, e.yrel);
        // SDL's y grows downwards, so its sign is flipped here and for the drags below.
        Input::addMouseLook(glm::vec2(d.x, -d.y) * kCapturedLookPerPixel);
        Input::addPointerDelta(glm::vec2(d.x, -d.y) * 0.1f);
        return;
    }
    const ImVec2 p = toPixels(e.x, e.y);
    const glm::vec2 d(p.x - lastAt_.x, p.y - lastAt_.y);
    if (press_ != Press::None || rightDrag_) {
        dragDistance_ += std::sqrt(d.x * d.x + d.y * d.y);
        Input::addPointerDelta(glm::vec2(d.x, -d.y) * 0.1f);
    }
    if (press_ == Press::View) {
        Input::feedTouch(0, gv(p), Touch::Phase::Moved);
        // Dividing by the width makes a drag across the whole view turn the look equally far at
        // any resolution; the 1 avoids a division by zero.
        const float perPixel = kDragLookPerScreen / static_cast<float>(std::max(window_.drawableSize().x, 1));
        Input::addMouseLook(glm::vec2(d.x, -d.y) * perPixel);
    } else if (rightDrag_) {
        Input::feedTouch(0, gv(p), Touch::Phase::Moved);
        Input::feedTouch(1, {p.x + 80, p.y}, Touch::Phase::Moved);
    } else if (press_ == Press::Slider) {
        if (auto* s = dynamic_cast<Slider*>(pressed_.get())) {
            Rect r = s->screenRect();
            ImVec2 a = ui_.toPixels(r.min), b = ui_.toPixels(r.max);
            // A margin of knob pixels is left out at both ends of the bar. On a bar 200 wide and
            // 20 high knob is 9, leaving 182 pixels of travel, so a pointer 100 pixels in gives t
            // = 91 / 182 = 0.5, the middle of the range.
            float knob = std::max(6.0f, (b.y - a.y) * 0.45f);
            float t = (p.x - a.x - knob) / std::max(1.0f, b.x - a.x - 2 * knob);
            s->slideTo(s->min() + std::clamp(t, 0.0f, 1.0f) * (s->max() - s->min()));
        }
    } else if (press_ == Press::Button && pageOf_ && std::abs(p.x - downAt_.x) > kPageDragStart) {
        press_ = Press::Page;  // a drag that starts on a page's button turns the pages
        pressed_ = nullptr;
    }
    // Comes last because the movement above is measured from the old value.
    lastAt_ = p;
}

// Empties SDL's queue, then does the work due once per call: hover, the pad's time step and the
// walk. The result holds just the requests seen during this call.
InputMapper::Requests InputMapper::pump() {
    Requests r;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Noted before the swallowing test below, so the caller learns of the player even while
        // events are being swallowed.
        if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEWHEEL || e.type == SDL_FINGERDOWN ||
            e.type == SDL_CONTROLLERBUTTONDOWN)
            r.playerActed = true;
        noteDevice(e);
        // Hot-plugging is noticed even during the demo.
        const bool plug = e.type == SDL_CONTROLLERDEVICEADDED || e.type == SDL_CONTROLLERDEVICEREMOVED;
        if (swallowing_ && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT && !plug) continue;
        if (pad_.handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT: r.quit = true; break;
            case SDL_KEYDOWN: onKey(e.key, true, r); break;
            case SDL_KEYUP: onKey(e.key, false, r); break;
            case SDL_TEXTINPUT:
                // Text that arrives with no field focused is dropped.
                if (InputField* f = focused_.get()) f->insertText(e.text.text);
                break;
            // The mouse events SDL makes up from touches: the fingers are handled as themselves.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID) onButton(e.button, true);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) onButton(e.button, false);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) onMotion(e.motion);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: onFinger(e.tfinger); break;
            case SDL_MOUSEWHEEL:
                // The wheel over paged content turns its pages: down or right is the next one.
                if (!captured_) {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    const Widget* under = ui_.hitTest(toPixels(mx, my)).widget.get();
                    PagedView* pv = under ? pagedViewAbove(under) : nullptr;
                    // SDL's wheel y is positive away from the user, so it is negated to make down
                    // count as next. Sideways movement goes first, and one event turns one page
                    // however large its value is.
                    const int step = e.wheel.x != 0 ? e.wheel.x : -e.wheel.y;
                    if (pv && step != 0) pv->goToPage(pv->currentPage() + (step > 0 ? 1 : -1));
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    releaseAll();
                    r.focusLost = true;
                }
                break;
            default: break;
        }
    }
    // Hover feedback follows the pointer (nothing is hovered while it is captured).
    const Widget* hovered = nullptr;
    if (!captured_) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        hovered = ui_.hitTest(toPixels(mx, my)).widget.get();
    }
    // The held widget is passed on only for a button or slider press.
    ui_.setPointer(hovered, press_ == Press::Button || press_ == Press::Slider ? pressed_.get() : nullptr);
    const Uint32 now = SDL_GetTicks();
    // The first call has no earlier time and takes a sixtieth of a second. Later steps are kept
    // between 0.0001 and 0.1 s: a stall of 2 s counts as 0.1, and two calls within one millisecond
    // still give a step above zero.
    pad_.frame(lastPump_ ? std::clamp((now - lastPump_) / 1000.0, 1e-4, 0.1) : 1.0 / 60);
    lastPump_ = now;
    if (pad_.takeScreenshotRequest()) r.screenshot = true;
    // Runs after pad_.frame() so that the walk uses the pad's state from this call.
    updateWalk();
    return r;
}

// Finger positions are shares of the window, so 0.5 in a window 800 wide is x = 400. One finger
// can hold the stick while another acts as the pointer; further fingers are ignored.
void InputMapper::onFinger(const SDL_TouchFingerEvent& e) {
    const glm::ivec2 win = window_.windowSize();
    const int x = static_cast<int>(e.x * static_cast<float>(win.x)), y = static_cast<int>(e.y * static_cast<float>(win.y));
    const ImVec2 p = toPixels(x, y);
    if (e.type == SDL_FINGERDOWN && stickFinger_ < 0 && !focused_) {
        // On the thumbstick's base: this finger walks, the stick's middle being standstill.
        const SceneObject* o = Scene::current().find("JoystickBase");
        // If the stick is missing, inactive or hidden, the finger goes on to be the pointer.
        const auto* base = o && o->activeInScene() ? o->get<Image>() : nullptr;
        if (base && base->visible()) {
            const Rect r = base->screenRect();
            const ImVec2 a = ui_.toPixels(r.min), b = ui_.toPixels(r.max);
            const glm::vec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
            // At least 1, because the finger's offset is divided by it later.
            const float radius = std::max(1.0f, std::abs(b.x - a.x) * 0.5f);
            if (glm::length(gv(p) - centre) <= radius) {
                stickFinger_ = e.fingerId;
                stickCentre_ = centre;
                stickRadius_ = radius;
                stickWalk_ = glm::vec2(0);
                return;
            }
        }
    }
    if (e.fingerId == stickFinger_) {
        if (e.type == SDL_FINGERUP) {
            stickFinger_ = -1;
            stickWalk_ = glm::vec2(0);
        } else {
            // With the centre at (100, 100) and a radius of 50, a finger at (100, 75) gives (0,
            // -0.5), flipped to (0, 0.5): half speed forward. Past the rim the direction still
            // counts but the length is cut to 1.
            glm::vec2 v = (gv(p) - stickCentre_) / stickRadius_;
            v.y = -v.y;  // up the screen is forward
            if (glm::length(v) > 1.0f) v = glm::normalize(v);
            stickWalk_ = v;
        }
        updateWalk();
        return;
    }
    // Any other finger is the pointer, one at a time.
    if (e.type == SDL_FINGERDOWN && pointerFinger_ >= 0) return;
    // Also drops the moves and the lifting of a finger that was ignored when it landed.
    if (e.type != SDL_FINGERDOWN && e.fingerId != pointerFinger_) return;
    // Tells onButton() that the press is a tap, which must not capture the mouse. It is reset at
    // the end, so do not return in between.
    fromFinger_ = true;
    if (e.type == SDL_FINGERMOTION) {
        const int dx = static_cast<int>(e.dx * static_cast<float>(win.x)), dy = static_cast<int>(e.dy * static_cast<float>(win.y));
        onMotion(SDL_MouseMotionEvent{SDL_MOUSEMOTION, e.timestamp, 0, 0, SDL_BUTTON_LMASK, x, y, dx, dy});
    } else {
        const bool down = e.type == SDL_FINGERDOWN;
        pointerFinger_ = down ? e.fingerId : -1;
        SDL_MouseButtonEvent b{};
        b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.timestamp = e.timestamp;
        b.button = SDL_BUTTON_LEFT;
        b.state = down ? SDL_PRESSED : SDL_RELEASED;
        b.clicks = 1;
        b.x = x;
        b.y = y;
        onButton(b, down);
    }
    fromFinger_ = false;
}

void InputMapper::noteDevice(const SDL_Event& e) {
    // Touches arrive as fingers and again as a mouse SDL makes of them: only the fingers count.
    switch (e.type) {
        case SDL_FINGERDOWN: Input::setLastDevice(InputDevice::Touch); break;
        case SDL_KEYDOWN: Input::setLastDevice(InputDevice::KeyboardMouse); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            if (e.button.which != SDL_TOUCH_MOUSEID) Input::setLastDevice(InputDevice::KeyboardMouse);
            break;
        case SDL_MOUSEMOTION:
            // Movements of 2 units or less are left out, so a slight nudge of the mouse does not
            // change the last device.
            if (e.motion.which != SDL_TOUCH_MOUSEID && std::abs(e.motion.xrel) + std::abs(e.motion.yrel) > 2)
                Input::setLastDevice(InputDevice::KeyboardMouse);
            break;
        default: break;
    }
}

void InputMapper::afterFrame() {
    // The game frees the cursor (a paused game, a menu camera): give the pointer back.
    if (captured_ && !Input::cursorLocked()) setCapture(false);
    // f keeps the field for the visibility test even when the next line clears focused_. A field
    // that is no longer visible loses the focus.
    InputField* f = focused_.get();
    if (f && !f->focused()) focused_ = nullptr;  // the game ended the edit
    if (f && !f->visible()) focus(nullptr);
    const bool want = focused_.get() != nullptr;
    // SDL is told only when the state changes; without text input started, no typed text would
    // reach the field.
    if (want != textInput_) {
        if (want) SDL_StartTextInput();
        else SDL_StopTextInput();
        textInput_ = want;
    }
    // The focus may have changed above, and a focused field stops the walk.
    updateWalk();
}

}  // namespace sr::app::desktop
