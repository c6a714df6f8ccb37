#pragma once
#include <glm/glm.hpp>

#include "engine/ads/AdUnit.h"
#include "engine/ads/ScreenMetrics.h"

namespace sr::ads {

// A view's place on the screen in pixels, from its position and size in density-independent
// pixels (a Custom position's offset is in them too). What the front end draws and what the
// UI keeps clear both come from here. A view too large for the screen is shrunk to fit.
struct ViewPlacement {
    glm::vec2 min{0};
    glm::vec2 max{0};
};
ViewPlacement placeView(AdPosition position, glm::ivec2 offsetDp, glm::ivec2 sizeDp, const ScreenMetrics& screen);

}  // namespace sr::ads
