/*
 * Keeps the window settings, display modes, UI scale and drawing quality in one static State that
 * the methods read and write without a lock. Window settings and quality are stored first, then
 * handed to the applier if one is installed; without one they are just kept.
 */
#include "engine/platform/Display.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

struct State {
    std::vector<DisplayMode> modes;
    WindowSettings window;
    std::function<void(const WindowSettings&)> applier;
    float uiScale = 1.0f;
    int quality = 0;
    std::function<void(int)> qualityApplier;
    bool drawsScene = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Display::reset() { state() = State{}; }

const std::vector<DisplayMode>& Display::modes() { return state().modes; }
void Display::setModes(std::vector<DisplayMode> modes) { state().modes = std::move(modes); }

const WindowSettings& Display::window() { return state().window; }

void Display::apply(const WindowSettings& settings) {
    state().window = settings;
    const auto applier = state().applier;  // a copy: the applier may replace itself
    if (applier) applier(settings);
}

// Installing an applier does not call it: settings applied earlier are not replayed to it.
void Display::setApplier(std::function<void(const WindowSettings&)> applier) { state().applier = std::move(applier); }

float Display::uiScale() { return state().uiScale; }

void Display::setUiScale(float scale) {
    // Clamping would let a NaN through, since comparisons with it are false.
    if (std::isnan(scale)) return;
    state().uiScale = std::clamp(scale, kMinUiScale, kMaxUiScale);
}

int Display::graphicsQuality() { return state().quality; }

void Display::setGraphicsQuality(int level) {
    // A level of 7 becomes 3 and -2 becomes 0; a 0 is stored but not handed to the applier.
    state().quality = level <= 0 ? 0 : std::clamp(level, kLowQuality, kHighQuality);
    const auto applier = state().qualityApplier;
    if (applier && state().quality) applier(state().quality);
}

void Display::setQualityApplier(std::function<void(int)> applier) { state().qualityApplier = std::move(applier); }

bool Display::drawsScene() { return state().drawsScene; }
void Display::setDrawsScene(bool drawn) { state().drawsScene = drawn; }

}  // namespace sr
