#include "engine/platform/KeyBindings.h"

namespace sr {
namespace {

constexpr std::array<const char*, KeyBindings::kActions> kNames = {"WalkForward", "WalkBack", "WalkLeft", "WalkRight",
                                                                   "Use",         "Pause",    "Screenshot", "Finances"};
constexpr std::array<const char*, KeyBindings::kActions> kDefaults = {"W", "S", "A", "D", "E", "P", "F12", "L"};

struct State {
    std::array<std::string, KeyBindings::kActions> keys;
    unsigned version = 0;
    bool capturing = false;
    std::optional<std::string> captured;
    State() {
        for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kDefaults[i];
    }
};

State& state() {
    static State s;
    return s;
}

std::size_t slot(KeyAction a) { return static_cast<std::size_t>(a); }

}  // namespace

void KeyBindings::reset() {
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
    State& s = state();
    const std::optional<KeyAction> other = actionOf(key);
    if (other == action) return std::nullopt;
    if (other) s.keys[slot(*other)] = s.keys[slot(action)];
    s.keys[slot(action)] = key;
    ++s.version;
    return other;
}

void KeyBindings::resetToDefaults() {
    State& s = state();
    for (std::size_t i = 0; i < kActions; ++i) s.keys[i] = kDefaults[i];
    ++s.version;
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

void KeyBindings::beginCapture() {
    state().capturing = true;
    state().captured.reset();
}
void KeyBindings::cancelCapture() {
    state().capturing = false;
    state().captured.reset();
}
bool KeyBindings::capturing() { return state().capturing; }
void KeyBindings::deliverCaptured(const std::string& key) {
    if (!state().capturing) return;
    state().capturing = false;
    state().captured = key;
}
std::optional<std::string> KeyBindings::takeCaptured() {
    auto out = std::move(state().captured);
    state().captured.reset();
    return out;
}

}  // namespace sr
