/*
 * Maps ad kinds and view positions to fixed text. Neither switch has a default, so a compiler that
 * warns about unhandled enumerators can point out a new one without a name; the question mark
 * covers values that match no case.
 */
#include "engine/ads/AdUnit.h"

namespace sr::ads {

const char* adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Rectangle: return "rectangle";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
        case AdPosition::Custom: return "Custom";
    }
    return "?";
}

}  // namespace sr::ads
