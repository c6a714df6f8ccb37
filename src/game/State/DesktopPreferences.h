#pragma once
#include <string>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/platform/KeyBindings.h"

// The settings a desktop player expects: window, UI scale, mouse look and key bindings, each
// under its own stored key (docs/SAVE-FORMAT.md). Reads hold every value to its range and fall
// back to the default for anything unusable, with a log line; what is stored stays as it is.
class DesktopPreferences {
public:
    static constexpr const char* kFullscreen = "WINDOW_FULLSCREEN";  // int 0/1, default 0
    static constexpr const char* kWidth = "WINDOW_WIDTH";            // int, default 1280
    static constexpr const char* kHeight = "WINDOW_HEIGHT";          // int, default 720
    static constexpr const char* kVsync = "WINDOW_VSYNC";            // int 0/1, default 1
    static constexpr const char* kUiScale = "UI_SCALE";              // float 0.75..2, default 1
    static constexpr const char* kLookSensitivity = "LOOK_SENSITIVITY";  // float 0.1..5, default 1
    static constexpr const char* kLookInvert = "LOOK_INVERT";            // int 0/1, default 0
    static constexpr const char* kKeyPrefix = "KEY_";  // + action name; string, a key's name

    // The stored window; a size the display cannot hold (larger than its largest mode, or not
    // positive) gives the default size. Without known modes any positive size is taken.
    static sr::WindowSettings window(const std::vector<sr::DisplayMode>& modes);
    static void window(const sr::WindowSettings& settings);

    static float uiScale();
    static void uiScale(float scale);
    static float lookSensitivity();
    static void lookSensitivity(float s);
    static bool lookInvert();
    static void lookInvert(bool on);
    static std::string keyKey(sr::KeyAction action);  // "KEY_WalkForward"
    // The stored binding; one naming no bindable key gives the action's default.
    static std::string key(sr::KeyAction action);
    // Stores every action's binding as the engine holds it now.
    static void storeKeys();

    // Puts the stored UI scale, mouse look and key bindings into effect (the window is the front
    // end's to open). Called once when a run starts.
    static void applyStored();
};
