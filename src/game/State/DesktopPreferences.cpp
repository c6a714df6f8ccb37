/*
 * Turns the stored desktop settings into usable values and hands them to the engine. Each getter
 * checks what it reads and substitutes a limit or default without correcting the store, so a bad
 * entry is judged afresh on every read. At the start of a run applyStored pushes scale, mouse look
 * and keys into the engine; storeKeys goes the other way and saves the engine's current bindings.
 */
#include "game/State/DesktopPreferences.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "game/State/StoredKeys.h"

namespace {

namespace stored = game::stored;

// A float key held to a range; a NaN reads as the default.
float readRange(const game::StoredKey<float>& key, float lo, float hi) {
    const float v = key.read();
    // NaN needs its own test because it compares false with both limits and would pass through
    // clamp unchanged. Other values move to the nearest limit: a look sensitivity stored as 9
    // reads as 5.
    return std::isnan(v) ? key.fallback() : std::clamp(v, lo, hi);
}

game::StoredKey<std::string> bindingKey(sr::KeyAction action) {
    return stored::KeyBinding(sr::KeyBindings::actionName(action), sr::KeyBindings::defaultKey(action));
}

}  // namespace

sr::WindowSettings DesktopPreferences::window(const std::vector<sr::DisplayMode>& modes) {
    const sr::WindowSettings def;
    sr::WindowSettings w;
    w.fullscreen = stored::WINDOW_FULLSCREEN.read() != 0;
    w.vsync = stored::WINDOW_VSYNC.read() != 0;
    w.width = stored::WINDOW_WIDTH.read();
    w.height = stored::WINDOW_HEIGHT.read();
    int maxW = 0, maxH = 0;
    for (const auto& m : modes) {
        maxW = std::max(maxW, m.width);
        maxH = std::max(maxH, m.height);
    }
    // The largest width and height are gathered separately and may come from different modes:
    // 1920x1200 and 2560x1080 together allow up to 2560x1200.
    const bool fits = w.width > 0 && w.height > 0 && (modes.empty() || (w.width <= maxW && w.height <= maxH));
    if (!fits) {
        sr::Log::write("settings: stored window size " + std::to_string(w.width) + "x" + std::to_string(w.height) +
                       " does not fit the display; using " + std::to_string(def.width) + "x" + std::to_string(def.height));
        // Both sides are replaced even if only one was out of range, so a stored width is never
        // paired with a default height. Fullscreen and vsync keep their stored values.
        w.width = def.width;
        w.height = def.height;
    }
    return w;
}

void DesktopPreferences::window(const sr::WindowSettings& w) {
    stored::WINDOW_FULLSCREEN.write(w.fullscreen ? 1 : 0);
    stored::WINDOW_VSYNC.write(w.vsync ? 1 : 0);
    stored::WINDOW_WIDTH.write(w.width);
    stored::WINDOW_HEIGHT.write(w.height);
}

float DesktopPreferences::uiScale() { return readRange(stored::UI_SCALE, sr::Display::kMinUiScale, sr::Display::kMaxUiScale); }
void DesktopPreferences::uiScale(float s) {
    // A NaN is dropped, leaving the previously stored scale in place.
    if (std::isnan(s)) return;
    stored::UI_SCALE.write(std::clamp(s, sr::Display::kMinUiScale, sr::Display::kMaxUiScale));
}

// The limits 0.1 and 5 appear again in the setter; change them together.
float DesktopPreferences::lookSensitivity() { return readRange(stored::LOOK_SENSITIVITY, 0.1f, 5.0f); }
void DesktopPreferences::lookSensitivity(float s) {
    if (std::isnan(s)) return;
    stored::LOOK_SENSITIVITY.write(std::clamp(s, 0.1f, 5.0f));
}

bool DesktopPreferences::lookInvert() { return stored::LOOK_INVERT.read() != 0; }
void DesktopPreferences::lookInvert(bool on) { stored::LOOK_INVERT.write(on ? 1 : 0); }

std::string DesktopPreferences::keyKey(sr::KeyAction action) { return bindingKey(action).name(); }

std::string DesktopPreferences::key(sr::KeyAction action) {
    const auto binding = bindingKey(action);
    const std::string& k = binding.name();
    const std::string& def = binding.fallback();
    // An absent key is the ordinary case and returns the default without a log line.
    if (!binding.exists()) return def;
    const std::string v = binding.read();
    if (!sr::KeyBindings::isBindable(v)) {
        sr::Log::write("settings: " + k + " names no key (\"" + v + "\"); using " + def);
        return def;
    }
    return v;
}

void DesktopPreferences::storeKeys() {
    // The cast relies on the actions being numbered from 0 to kActions - 1 without gaps.
    for (std::size_t i = 0; i < sr::KeyBindings::kActions; ++i) {
        const auto a = static_cast<sr::KeyAction>(i);
        bindingKey(a).write(sr::KeyBindings::key(a));
    }
}

void DesktopPreferences::applyStored() {
    sr::Display::setUiScale(uiScale());
    sr::Input::setLookSensitivity(lookSensitivity());
    sr::Input::setLookInverted(lookInvert());
    std::array<std::string, sr::KeyBindings::kActions> keys;
    // Searches only the slots before upTo. Including the current slot would make every key find
    // itself and count as a repeat.
    auto taken = [&keys](std::size_t upTo, const std::string& k) {
        return std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(upTo), k) != keys.begin() + static_cast<std::ptrdiff_t>(upTo);
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto a = static_cast<sr::KeyAction>(i);
        keys[i] = key(a);
        // Two actions on one key (a hand edit): the later one goes back to its default.
        if (taken(i, keys[i])) {
            sr::Log::write("settings: " + keyKey(a) + " repeats the key " + keys[i] + "; using " + sr::KeyBindings::defaultKey(a));
            keys[i] = sr::KeyBindings::defaultKey(a);
        }
    }
    // The engine gets the complete set after repeats are handled. The store is not rewritten, so a
    // repeated key is handled and logged again on the next run.
    sr::KeyBindings::setAll(keys);
}
