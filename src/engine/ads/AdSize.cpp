/*
 * Defines the preset sizes and turns symbolic ones into concrete width and height for a screen.
 */
#include "engine/ads/AdSize.h"

#include <algorithm>

namespace sr::ads {

const AdSize AdSize::Banner{320, 50, false};
const AdSize AdSize::SmartBanner{AdSize::FullWidth, AdSize::AutoHeight, false};
const AdSize AdSize::MediumRectangle{300, 250, false};

AdSize AdSize::anchoredAdaptive(int width) {
    // Width 0 makes valid() return false, since only positive widths or FullWidth pass.
    if (width <= 0) return AdSize{0, 0, true};
    // Taller on wide screens, within the usual strip heights.
    return AdSize{width, std::clamp(width / 8, 50, 90), true};
}

glm::ivec2 AdSize::resolve(const ScreenMetrics& screen) const {
    // A scale of zero or less counts as 1, which avoids dividing by zero. At scale 3, 1080 by 1920
    // pixels become 360 by 640, so SmartBanner resolves to 360 by 50.
    float scale = screen.scale > 0 ? screen.scale : 1.0f;
    int screenW = static_cast<int>(screen.widthPx / scale);
    int screenH = static_cast<int>(screen.heightPx / scale);
    int w = width == FullWidth ? screenW : width;
    int h = height;
    if (h == AutoHeight) h = screenH <= 400 ? 32 : screenH <= 720 ? 50 : 90;
    return {w, h};
}

std::string AdSize::toString() const {
    std::string w = width == FullWidth ? "full" : std::to_string(width);
    std::string h = height == AutoHeight ? "auto" : std::to_string(height);
    return (adaptive ? "adaptive " : "") + w + "x" + h;
}

}  // namespace sr::ads
