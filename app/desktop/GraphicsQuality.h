#pragma once
#include "desktop/Renderer.h"

namespace sr::app::desktop {

// What each graphics quality level (1 low, 2 medium, 3 high) draws: shadow size and softness,
// facets, lamps, reflections, particles and the 3D view's resolution, for a software
// rasteriser or a graphics card.
class GraphicsQuality {
public:
    static Renderer::Settings renderer(int level, bool software);
    // The share of the window's resolution the 3D view is drawn at.
    static float renderScale(int level, bool software);
};

}  // namespace sr::app::desktop
