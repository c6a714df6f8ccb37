#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

// What a bindable key or pad button does on the desktop. The rotations press the buttons that
// turn a ramp's vehicle (Button::shortcut).
enum class KeyAction { WalkForward, WalkBack, WalkLeft, WalkRight, Use, Pause, Screenshot, RotateLeft, RotateRight, Finances, Count };

// Which key (by the front end's key name: "W", "Up", "F12", "Left Shift") and which pad button
// ("A", "Start", "LB") does each action, and the capture of the next key or button pressed, for a
// "press a key" prompt. No two actions share a key, nor a pad button. Walking has no pad button:
// the left stick walks, and B is Back as Escape is. The front end maps names to keys and buttons
// and reads the bindings again whenever version() changes. Process-wide.
class KeyBindings {
public:
    static constexpr std::size_t kActions = static_cast<std::size_t>(KeyAction::Count);

    static void reset();  // defaults, no capture

    static const char* actionName(KeyAction action);  // "WalkForward"
    static const char* defaultKey(KeyAction action);  // "W"
    static const std::string& key(KeyAction action);
    static std::optional<KeyAction> actionOf(std::string_view key);

    // Binds the key. An action that had it takes this action's old key, so both keep one; that
    // action is returned (a conflict to tell the player about). An empty name changes nothing.
    static std::optional<KeyAction> bind(KeyAction action, const std::string& key);
    static void resetToDefaults();
    // Every action's key at once, as given (a stored set that was checked already).
    static void setAll(const std::array<std::string, kActions>& keys);
    // A key an action may take: letters, digits, F1 to F12, the arrows and a few named keys
    // ("Space", "Return", "Tab", "Left Shift", ...). Escape is Back and never bound.
    static bool isBindable(std::string_view key);
    static unsigned version();

    // The pad's side, as the keys' ("" for the walking actions, which the stick does).
    static const char* defaultPadButton(KeyAction action);  // "A"
    static const std::string& padButton(KeyAction action);
    static std::optional<KeyAction> actionOfPadButton(std::string_view button);
    static std::optional<KeyAction> bindPadButton(KeyAction action, const std::string& button);
    static void setAllPadButtons(const std::array<std::string, kActions>& buttons);
    // A, X, Y, LB, RB, LS, RS, Back, Start; B (Back) and the d-pad (the focus) are never bound,
    // nor a walking action.
    static bool isPadBindable(KeyAction action, std::string_view button);

    // What to call the action's control in a prompt: its pad button while a pad was used last
    // (Input::lastDevice), otherwise its key.
    static std::string prompt(KeyAction action);

    // The prompt: while capturing, the front end hands the next key (or with capturePad, the
    // next pad button) pressed here instead of acting on it.
    static void beginCapture(bool capturePad = false);
    static bool capturingPad();
    static void cancelCapture();
    static bool capturing();
    static void deliverCaptured(const std::string& key);
    static std::optional<std::string> takeCaptured();
};

}  // namespace sr
