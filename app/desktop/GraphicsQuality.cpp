#include "desktop/GraphicsQuality.h"

#include <algorithm>

#include "engine/platform/Display.h"

namespace sr::app::desktop {

Renderer::Settings GraphicsQuality::renderer(int level, bool software) {
    level = std::clamp(level, Display::kLowQuality, Display::kHighQuality);
    Renderer::Settings s;
    if (!software) {
        if (level == 1) {
            s.shadowSize = 1024;
            s.shadowTaps = 1;
            s.detailScale = 2.0f;
            s.thinFarParticles = true;
        } else if (level == 2) {
            s.shadowTaps = 1;
        }
        return s;
    }
    // The shadow's still picture is kept between frames, so its size costs little; one
    // filtered tap per pixel keeps the lit shader cheap.
    s.shadowSize = level == 1 ? 512 : 1024;
    s.shadowTaps = level == 3 ? 4 : 1;
    s.detailScale = level == 1 ? 3.0f : level == 2 ? 2.0f : 1.5f;
    s.thinFarParticles = level < 3;
    s.compactShadows = true;
    // Each lamp is a pass over every lit pixel: the showroom's four ceiling lamps are the
    // nearest-reaching ones from anywhere but the lounge (whose own lamp joins them there).
    s.maxPoints = level == 1 ? 2 : level == 2 ? 4 : Renderer::kMaxPoints;
    s.reflections = level > 1;
    // Measured on the busiest showroom with 15 cores: 20,000 hides most of the shading behind
    // the preparing (frame p50 14.9 -> 11.8 ms); much finer or coarser gives part of it back.
    s.flushTriangles = 20000;
    return s;
}

float GraphicsQuality::renderScale(int level, bool software) {
    level = std::clamp(level, Display::kLowQuality, Display::kHighQuality);
    if (!software) return level == 1 ? 0.75f : 1.0f;
    // Lit pixels are a software rasteriser's main cost. High draws them at medium's share: at
    // 1280x720 the view from the door looks the same at 0.75 as at 0.85 (0.7 blurs the cars'
    // edges and the floor's tiles), and 0.78x the pixels cost 0.75-0.85x the shading.
    return level == 1 ? 0.5f : 0.75f;
}

}  // namespace sr::app::desktop
