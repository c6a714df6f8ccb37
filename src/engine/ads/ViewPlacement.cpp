#include "engine/ads/ViewPlacement.h"

namespace sr::ads {

ViewPlacement placeView(AdPosition position, glm::ivec2 offsetDp, glm::ivec2 sizeDp, const ScreenMetrics& screen) {
    const float dp = screen.scale > 0 ? screen.scale : 1.0f;
    glm::vec2 s = glm::vec2(sizeDp) * dp;
    const float w = static_cast<float>(screen.widthPx), h = static_cast<float>(screen.heightPx);
    // A view larger than the screen (a banner asked for on a wider window) shrinks to fit, keeping
    // its shape, instead of being cut off.
    float fit = 1.0f;
    if (s.x > w && w > 0) fit = w / s.x;
    if (s.y * fit > h && h > 0) fit = h / s.y;
    s *= fit;
    glm::vec2 at{0};
    switch (position) {
        case AdPosition::Top: at = {(w - s.x) / 2, 0}; break;
        case AdPosition::Bottom: at = {(w - s.x) / 2, h - s.y}; break;
        case AdPosition::TopLeft: at = {0, 0}; break;
        case AdPosition::TopRight: at = {w - s.x, 0}; break;
        case AdPosition::BottomLeft: at = {0, h - s.y}; break;
        case AdPosition::BottomRight: at = {w - s.x, h - s.y}; break;
        case AdPosition::Center: at = {(w - s.x) / 2, (h - s.y) / 2}; break;
        case AdPosition::Custom: at = glm::vec2(offsetDp) * dp; break;
    }
    return {at, at + s};
}

}  // namespace sr::ads
