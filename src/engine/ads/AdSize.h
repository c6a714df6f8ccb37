#pragma once
#include <glm/vec2.hpp>

#include <string>

#include "engine/ads/ScreenMetrics.h"

namespace sr::ads {

// View sizes in density-independent pixels.
struct AdSize {
    static constexpr int FullWidth = -1;  // as wide as the screen
    static constexpr int AutoHeight = 0;  // chosen from the screen height

    int width = 320;
    int height = 50;
    bool adaptive = false;

    static const AdSize Banner;           // 320x50
    static const AdSize SmartBanner;      // full width, height by screen
    static const AdSize MediumRectangle;  // 300x250
    // A banner anchored to the top or bottom edge at the given width, for the current orientation.
    // A width of 0 or less gives an invalid size, which fails to load.
    static AdSize anchoredAdaptive(int width);

    bool valid() const { return (width > 0 || width == FullWidth) && height >= 0; }
    // The concrete size on this screen.
    glm::ivec2 resolve(const ScreenMetrics& screen) const;
    std::string toString() const;
    bool operator==(const AdSize&) const = default;
};

}  // namespace sr::ads
