#pragma once
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/platform/KeyBindings.h"

// The settings a desktop player expects: window, UI scale, mouse look and key bindings, each
// under its own stored key (State/StoredKeys.h, docs/SAVE-FORMAT.md). Reads hold every value to
// its range (UI scale 0.75..2, look sensitivity 0.1..5) and fall back to the default for
// anything unusable, with a log line; what is stored stays as it is.
class DesktopPreferences {
public:
    // The stored window; a size the display cannot hold (larger than its largest mode, or not
    // positive) gives the default size. Without known modes any positive size is taken.
    static sr::WindowSettings window(const std::vector<sr::DisplayMode>& modes);
    static void window(const sr::WindowSettings& settings);

    // 0 when none is stored yet (the front end measures the machine on the first start).
    static int graphicsQuality();
    static void graphicsQuality(int level);
    static float uiScale();
    static void uiScale(float scale);
    static float lookSensitivity();
    static void lookSensitivity(float s);
    static bool lookInvert();
    static void lookInvert(bool on);
    static std::string keyKey(sr::KeyAction action);  // "KEY_WalkForward"
    // The stored binding; one naming no bindable key gives the action's default.
    static std::string key(sr::KeyAction action);
    static std::string padKey(sr::KeyAction action);  // "PAD_Use"
    // The stored pad button; one that cannot be bound to the action gives its default.
    static std::string padButton(sr::KeyAction action);
    // Stores every action's key and pad button as the engine holds them now.
    static void storeKeys();

    // Puts the stored UI scale, mouse look and key bindings into effect (the window is the front
    // end's to open). Called once when a run starts.
    static void applyStored();
};
