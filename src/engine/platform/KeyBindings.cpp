/*
 * Maps actions to key and pad button names in two tables, indexed by KeyAction and kept in one
 * static State. Binding a name that another action holds swaps the two names, so a single bind
 * brings no duplicate into a table. A change to a table raises version(), which tells a reader to
 * fetch the bindings again. Separately, a capture passes one pressed name from deliverCaptured()
 * to takeCaptured() and binds nothing by itself.
 */
#include "engine/platform/KeyBindings.h"

#include "engine/platform/Input.h"

namespace sr {
namespace {

// These three tables must follow the order of KeyAction. An action added without an entry leaves a
// null pointer at its place, and State's constructor cannot make a string from a null default.
constexpr std::array<const char*, KeyBindings::kActions> kNames = {
    "WalkForward", "WalkBack", "WalkLeft", "WalkRight", "Use", "Pause", "Screenshot", "RotateLeft", "RotateRight", "Finances"};
constexpr std::array<const char*, KeyBindings::kActions> kDefaults = {"W", "S", "A", "D", "E", "P", "F12", "Z", "X", "L"};
constexpr std::array<const char*, KeyBindings::kActions> kPadDefaults = {"", "", "", "", "A", "Start", "Back", "LB", "RB", ""};

struct State {
    std::array<std::string, KeyBindings::kActions> keys, pad;
    unsigned version = 0;
    bool capturing = false;
    bool capturingPad = false;
    std::optional<std::string> captured;
    State() {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] = kDefaults[i];
            pad[i] = kPadDefaults[i];
        }
    }
};

State& state() {
    static State s;
    return s;
}

// No range check here: callers turn KeyAction::Count away first, as it would index one past the
// tables.
std::size_t slot(KeyAction a) { return static_cast<std::size_t>(a); }

// Relies on the four walking actions coming first in KeyAction.
bool walking(KeyAction a) { return a <= KeyAction::WalkRight; }

// One binding table (keys or pad buttons): an action that had the name takes the other's old one.
std::optional<KeyAction> bindIn(std::array<std::string, KeyBindings::kActions>& table, KeyAction action,
                                const std::string& name) {
    // With the default keys, binding Use to "W" finds WalkForward here, gives it Use's old "E" and
    // returns it.
    std::optional<KeyAction> other;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == name) other = static_cast<KeyAction>(i);
    // The action already has this name: nothing changes, version() included, and no conflict is
    // reported.
    if (other == action) return std::nullopt;
    if (other) table[slot(*other)] = table[slot(action)];
    table[slot(action)] = name;
    ++state().version;
    return other;
}

}  // namespace

void KeyBindings::reset() {
    // The version outlives the reset and moves on by one; starting again at 0 could match a number
    // a reader had already seen and hide the change.
    const unsigned v = state().version;
    state() = State{};
    state().version = v + 1;
}

const char* KeyBindings::actionName(KeyAction action) { return action < KeyAction::Count ? kNames[slot(action)] : "?"; }
const char* KeyBindings::defaultKey(KeyAction action) { return action < KeyAction::Count ? kDefaults[slot(action)] : ""; }
const std::string& KeyBindings::key(KeyAction action) {
    static const std::string none;
    return action < KeyAction::Count ? state().keys[slot(action)] : none;
}

std::optional<KeyAction> KeyBindings::actionOf(std::string_view key) {
    for (std::size_t i = 0; i < kActions; ++i)
        if (state().keys[i] == key) return static_cast<KeyAction>(i);
    return std::nullopt;
}

std::optional<KeyAction> KeyBindings::bind(KeyAction action, const std::string& key) {
    if (action >= KeyAction::Count || key.empty()) return std::nullopt;
    return bindIn(state().keys, action, key);
}

// Unlike reset(), this leaves a running capture alone.
void KeyBindings::resetToDefaults() {
    State& s = state();
    for (std::size_t i = 0; i < kActions; ++i) {
        s.keys[i] = kDefaults[i];
        s.pad[i] = kPadDefaults[i];
    }
    ++s.version;
}

const char* KeyBindings::defaultPadButton(KeyAction action) {
    return action < KeyAction::Count ? kPadDefaults[slot(action)] : "";
}

const std::string& KeyBindings::padButton(KeyAction action) {
    static const std::string none;
    return action < KeyAction::Count ? state().pad[slot(action)] : none;
}

std::optional<KeyAction> KeyBindings::actionOfPadButton(std::string_view button) {
    // Actions without a button hold an empty name, so by default an empty search would find
    // WalkForward.
    if (button.empty()) return std::nullopt;
    for (std::size_t i = 0; i < kActions; ++i)
        if (state().pad[i] == button) return static_cast<KeyAction>(i);
    return std::nullopt;
}

std::optional<KeyAction> KeyBindings::bindPadButton(KeyAction action, const std::string& button) {
    if (action >= KeyAction::Count || !isPadBindable(action, button)) return std::nullopt;
    return bindIn(state().pad, action, button);
}

void KeyBindings::setAllPadButtons(const std::array<std::string, kActions>& buttons) {
    state().pad = buttons;
    ++state().version;
}

bool KeyBindings::isPadBindable(KeyAction action, std::string_view button) {
    if (action >= KeyAction::Count || walking(action)) return false;
    static constexpr std::string_view kButtons[] = {"A", "X", "Y", "LB", "RB", "LS", "RS", "Back", "Start"};
    for (std::string_view b : kButtons)
        if (button == b) return true;
    return false;
}

std::string KeyBindings::prompt(KeyAction action) {
    const std::string& button = padButton(action);
    // Finances has no pad button by default, so its prompt stays "L" even after pad use.
    if (Input::lastDevice() == InputDevice::Pad && !button.empty()) return button;
    return key(action);
}

void KeyBindings::setAll(const std::array<std::string, kActions>& keys) {
    state().keys = keys;
    ++state().version;
}

bool KeyBindings::isBindable(std::string_view key) {
    if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (char c : key.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        // "F12" gives 1, then 12, and passes; "F13" is out of range, and "F01" is refused for its
        // leading zero although it gives 1. "F" alone was settled as a letter above.
        return n >= 1 && n <= 12 && key[1] != '0';
    }
    static constexpr std::string_view kNamed[] = {"Up",        "Down",       "Left",        "Right",     "Space",
                                                  "Return",    "Tab",        "Backspace",   "Left Shift", "Right Shift",
                                                  "Left Ctrl", "Right Ctrl", "Left Alt",    "Right Alt", "Insert",
                                                  "Delete",    "Home",       "End",         "PageUp",    "PageDown"};
    for (std::string_view n : kNamed)
        if (key == n) return true;
    return false;
}

unsigned KeyBindings::version() { return state().version; }

void KeyBindings::beginCapture(bool capturePad) {
    state().capturing = true;
    state().capturingPad = capturePad;
    // A result nobody took is dropped, so takeCaptured() cannot return a name from an earlier
    // capture.
    state().captured.reset();
}
void KeyBindings::cancelCapture() {
    state().capturing = false;
    state().capturingPad = false;
    state().captured.reset();
}
bool KeyBindings::capturing() { return state().capturing; }
bool KeyBindings::capturingPad() { return state().capturing && state().capturingPad; }
void KeyBindings::deliverCaptured(const std::string& key) {
    // The first name delivered ends the capture; later ones are ignored until beginCapture() runs
    // again.
    if (!state().capturing) return;
    state().capturing = false;
    state().capturingPad = false;
    state().captured = key;
}
std::optional<std::string> KeyBindings::takeCaptured() {
    auto out = std::move(state().captured);
    // A moved-from optional still counts as holding a value, so without this reset the next call
    // would return a leftover string.
    state().captured.reset();
    return out;
}

}  // namespace sr
