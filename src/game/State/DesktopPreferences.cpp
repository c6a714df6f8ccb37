/*
 * Turns stored desktop settings into values the engine can use, and writes changed ones back.
 * Numbers are clamped on the way in and out, while a window size or binding that cannot be used is
 * replaced by a default on reading, without touching the store. Bindings pass two stages: each is
 * checked alone, then readTable compares the whole table for repeats. applyStored pushes the
 * results into the engine, and storeKeys goes the other way, saving the bindings the engine holds.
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
    // The NaN test must come first: comparisons with NaN are false, so std::clamp would hand it
    // back unchanged. With a range of 0.1 to 5, a stored 9 reads as 5.
    return std::isnan(v) ? key.fallback() : std::clamp(v, lo, hi);
}

game::StoredKey<std::string> bindingKey(sr::KeyAction action) {
    return stored::KeyBinding(sr::KeyBindings::actionName(action), sr::KeyBindings::defaultKey(action));
}

game::StoredKey<std::string> padBindingKey(sr::KeyAction action) {
    return stored::PadBinding(sr::KeyBindings::actionName(action), sr::KeyBindings::defaultPadButton(action));
}

using Table = std::array<std::string, sr::KeyBindings::kActions>;

// A stored binding, or the action's default for one the game cannot use (with a log line).
std::string readBinding(const game::StoredKey<std::string>& binding, bool usable, const std::string& v,
                        const char* what) {
    // A key that was never stored gives the default silently; the log line below is kept for a
    // stored name that is unusable.
    if (!binding.exists() || usable) return binding.exists() ? v : binding.fallback();
    sr::Log::write("settings: " + binding.name() + " names no " + what + " (\"" + v + "\"); using " + binding.fallback());
    return binding.fallback();
}

// Every action's binding of one table; two actions on one name (a hand edit): the later one goes
// back to its default.
template <class Read, class Name>
Table readTable(Read read, Name keyName, const char* (*fallback)(sr::KeyAction), const char* what) {
    Table out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto a = static_cast<sr::KeyAction>(i);
        out[i] = read(a);
        // The search ends before entry i, so a name is compared with the earlier, already settled
        // actions and not with itself. Empty names are no repeats, since several actions may have
        // no button.
        const auto end = out.begin() + static_cast<std::ptrdiff_t>(i);
        auto holder = [&](const std::string& name) { return std::find(out.begin(), end, name); };
        if (!out[i].empty() && holder(out[i]) != end) {
            // The default, or when an earlier action took that, the earlier one's default: as if
            // the two had been swapped.
            std::string instead = fallback(a);
            // Say actions 0 and 1 default to W and S, and both are stored as S. Action 1 repeats
            // S, its own default S is held by action 0, so it gets action 0's default W: the
            // result is S and W.
            if (auto h = holder(instead); h != end) instead = fallback(static_cast<sr::KeyAction>(h - out.begin()));
            sr::Log::write("settings: " + keyName(a) + " repeats the " + what + " " + out[i] + "; using " + instead);
            out[i] = instead;
        }
    }
    return out;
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
    // The limits are the greatest width and the greatest height among the modes, found separately.
    // An empty mode list would leave both at 0 and refuse every size, hence its own test.
    const bool fits = w.width > 0 && w.height > 0 && (modes.empty() || (w.width <= maxW && w.height <= maxH));
    if (!fits) {
        sr::Log::write("settings: stored window size " + std::to_string(w.width) + "x" + std::to_string(w.height) +
                       " does not fit the display; using " + std::to_string(def.width) + "x" + std::to_string(def.height));
        // Width and height fall back together, so a stored width is not paired with a default
        // height; fullscreen and vsync keep their stored values.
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

int DesktopPreferences::graphicsQuality() {
    // Tested before reading, because a read would give the key's fallback and an absent level
    // would look like a chosen one. applyStored takes the 0 as a sign to leave the engine's
    // quality alone.
    if (!stored::GRAPHICS_QUALITY.exists()) return 0;
    return std::clamp(stored::GRAPHICS_QUALITY.read(), sr::Display::kLowQuality, sr::Display::kHighQuality);
}
void DesktopPreferences::graphicsQuality(int level) {
    stored::GRAPHICS_QUALITY.write(std::clamp(level, sr::Display::kLowQuality, sr::Display::kHighQuality));
}

float DesktopPreferences::uiScale() { return readRange(stored::UI_SCALE, sr::Display::kMinUiScale, sr::Display::kMaxUiScale); }
void DesktopPreferences::uiScale(float s) {
    // A NaN would pass through the clamp into the store, so it is dropped and the previous scale
    // stays.
    if (std::isnan(s)) return;
    stored::UI_SCALE.write(std::clamp(s, sr::Display::kMinUiScale, sr::Display::kMaxUiScale));
}

float DesktopPreferences::lookSensitivity() { return readRange(stored::LOOK_SENSITIVITY, 0.1f, 5.0f); }
void DesktopPreferences::lookSensitivity(float s) {
    if (std::isnan(s)) return;
    stored::LOOK_SENSITIVITY.write(std::clamp(s, 0.1f, 5.0f));
}

bool DesktopPreferences::lookInvert() { return stored::LOOK_INVERT.read() != 0; }
void DesktopPreferences::lookInvert(bool on) { stored::LOOK_INVERT.write(on ? 1 : 0); }

std::string DesktopPreferences::keyKey(sr::KeyAction action) { return bindingKey(action).name(); }

// Checks this action alone; a name shared with another action is found only when applyStored reads
// the whole table.
std::string DesktopPreferences::key(sr::KeyAction action) {
    const auto binding = bindingKey(action);
    const std::string v = binding.read();
    return readBinding(binding, sr::KeyBindings::isBindable(v), v, "key");
}

std::string DesktopPreferences::padKey(sr::KeyAction action) { return padBindingKey(action).name(); }

std::string DesktopPreferences::padButton(sr::KeyAction action) {
    const auto binding = padBindingKey(action);
    const std::string v = binding.read();
    return readBinding(binding, sr::KeyBindings::isPadBindable(action, v), v, "pad button");
}

// Saves what is in force in the engine, so new bindings must be set there before this call. An
// action without a pad button leaves its stored pad key as it was.
void DesktopPreferences::storeKeys() {
    for (std::size_t i = 0; i < sr::KeyBindings::kActions; ++i) {
        const auto a = static_cast<sr::KeyAction>(i);
        bindingKey(a).write(sr::KeyBindings::key(a));
        // Walking has no button to keep.
        if (!sr::KeyBindings::padButton(a).empty()) padBindingKey(a).write(sr::KeyBindings::padButton(a));
    }
}

void DesktopPreferences::applyStored() {
    sr::Display::setUiScale(uiScale());
    if (const int q = graphicsQuality()) sr::Display::setGraphicsQuality(q);
    sr::Input::setLookSensitivity(lookSensitivity());
    sr::Input::setLookInverted(lookInvert());
    // The table is completed, with repeats resolved, before the engine receives it in one call.
    const Table keys = readTable(&DesktopPreferences::key, &DesktopPreferences::keyKey, &sr::KeyBindings::defaultKey, "key");
    sr::KeyBindings::setAll(keys);
    sr::KeyBindings::setAllPadButtons(
        readTable(&DesktopPreferences::padButton, &DesktopPreferences::padKey, &sr::KeyBindings::defaultPadButton, "pad button"));
}
