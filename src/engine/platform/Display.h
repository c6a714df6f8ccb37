#pragma once
#include <functional>
#include <vector>

namespace sr {

// A size the display offers for fullscreen.
struct DisplayMode {
    int width = 0;
    int height = 0;
    bool operator==(const DisplayMode&) const = default;
};

// How the game's window is shown. Fullscreen uses the display mode of the same size.
struct WindowSettings {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool operator==(const WindowSettings&) const = default;
};

// The window and display as the game may change them: the modes the display offers, the
// window's settings and the scale of the UI. The front end fills in the modes and applies a
// change at once through its applier; headless runs only keep the values. Process-wide.
class Display {
public:
    static constexpr float kMinUiScale = 0.75f;
    static constexpr float kMaxUiScale = 2.0f;

    static void reset();

    // Largest first, as the display lists them; empty without a display.
    static const std::vector<DisplayMode>& modes();
    static void setModes(std::vector<DisplayMode> modes);

    static const WindowSettings& window();
    // Keeps the settings and hands them to the front end's applier.
    static void apply(const WindowSettings& settings);
    static void setApplier(std::function<void(const WindowSettings&)> applier);  // empty to remove

    // The UI's drawn size relative to its fit to the window, within kMinUiScale..kMaxUiScale.
    static float uiScale();
    static void setUiScale(float scale);  // clamped; a NaN keeps the current scale

    // The drawing's level of detail: 1 low, 2 medium, 3 high; 0 until one is chosen (the front
    // end then picks one from the machine). Setting it hands it to the front end's applier.
    static constexpr int kLowQuality = 1;
    static constexpr int kHighQuality = 3;
    static int graphicsQuality();
    static void setGraphicsQuality(int level);  // clamped to 1..3; 0 leaves it unchosen
    static void setQualityApplier(std::function<void(int)> applier);  // empty to remove

    // Whether a front end draws the scene. The desktop game does; a headless run does not, and
    // what is only there to be seen (a figure's pose) is then not worked out at all.
    static bool drawsScene();
    static void setDrawsScene(bool drawn);
};

}  // namespace sr
