#include "game/State/DesktopPreferences.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/store/StoredSettings.h"

namespace {
sr::StoredSettings& store() { return sr::StoredSettings::current(); }

// A float key held to a range; a NaN reads as the default.
float readRange(const char* key, float def, float lo, float hi) {
    const float v = store().getFloat(key, def);
    return std::isnan(v) ? def : std::clamp(v, lo, hi);
}
}  // namespace

sr::WindowSettings DesktopPreferences::window(const std::vector<sr::DisplayMode>& modes) {
    const sr::WindowSettings def;
    sr::WindowSettings w;
    w.fullscreen = store().getInt(kFullscreen, 0) != 0;
    w.vsync = store().getInt(kVsync, 1) != 0;
    w.width = store().getInt(kWidth, def.width);
    w.height = store().getInt(kHeight, def.height);
    int maxW = 0, maxH = 0;
    for (const auto& m : modes) {
        maxW = std::max(maxW, m.width);
        maxH = std::max(maxH, m.height);
    }
    const bool fits = w.width > 0 && w.height > 0 && (modes.empty() || (w.width <= maxW && w.height <= maxH));
    if (!fits) {
        sr::Log::write("settings: stored window size " + std::to_string(w.width) + "x" + std::to_string(w.height) +
                       " does not fit the display; using " + std::to_string(def.width) + "x" + std::to_string(def.height));
        w.width = def.width;
        w.height = def.height;
    }
    return w;
}

void DesktopPreferences::window(const sr::WindowSettings& w) {
    store().setInt(kFullscreen, w.fullscreen ? 1 : 0);
    store().setInt(kVsync, w.vsync ? 1 : 0);
    store().setInt(kWidth, w.width);
    store().setInt(kHeight, w.height);
}

float DesktopPreferences::uiScale() { return readRange(kUiScale, 1.0f, sr::Display::kMinUiScale, sr::Display::kMaxUiScale); }
void DesktopPreferences::uiScale(float s) {
    if (std::isnan(s)) return;
    store().setFloat(kUiScale, std::clamp(s, sr::Display::kMinUiScale, sr::Display::kMaxUiScale));
}

float DesktopPreferences::lookSensitivity() { return readRange(kLookSensitivity, 1.0f, 0.1f, 5.0f); }
void DesktopPreferences::lookSensitivity(float s) {
    if (std::isnan(s)) return;
    store().setFloat(kLookSensitivity, std::clamp(s, 0.1f, 5.0f));
}

bool DesktopPreferences::lookInvert() { return store().getInt(kLookInvert, 0) != 0; }
void DesktopPreferences::lookInvert(bool on) { store().setInt(kLookInvert, on ? 1 : 0); }

std::string DesktopPreferences::keyKey(sr::KeyAction action) { return std::string(kKeyPrefix) + sr::KeyBindings::actionName(action); }

std::string DesktopPreferences::key(sr::KeyAction action) {
    const std::string k = keyKey(action);
    const std::string def = sr::KeyBindings::defaultKey(action);
    if (!store().hasKey(k)) return def;
    const std::string v = store().getString(k, def);
    if (!sr::KeyBindings::isBindable(v)) {
        sr::Log::write("settings: " + k + " names no key (\"" + v + "\"); using " + def);
        return def;
    }
    return v;
}

void DesktopPreferences::storeKeys() {
    for (std::size_t i = 0; i < sr::KeyBindings::kActions; ++i) {
        const auto a = static_cast<sr::KeyAction>(i);
        store().setString(keyKey(a), sr::KeyBindings::key(a));
    }
}

void DesktopPreferences::applyStored() {
    sr::Display::setUiScale(uiScale());
    sr::Input::setLookSensitivity(lookSensitivity());
    sr::Input::setLookInverted(lookInvert());
    std::array<std::string, sr::KeyBindings::kActions> keys;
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
    sr::KeyBindings::setAll(keys);
}
