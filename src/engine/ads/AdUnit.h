#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

#include "engine/ads/AdSize.h"

namespace sr::ads {

using AdHandle = std::uint64_t;

enum class AdKind { Banner, Rectangle, Interstitial, Rewarded };
const char* adKindName(AdKind kind);

// Screen positions of a view. Custom places the view's top-left corner at given coordinates.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };
const char* adPositionName(AdPosition position);

// Everything a backend knows about one ad object.
struct AdUnit {
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    glm::ivec2 offset{0};  // for AdPosition::Custom
};

}  // namespace sr::ads
