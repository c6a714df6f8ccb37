/*
 * Draws the 3D view offscreen at several sizes and saves each as a square PNG with rounded
 * corners. The window is opened first because the renderer needs its GL context; the engine is
 * then stepped forward, and for each size a larger picture is drawn, read back, cropped to its
 * middle and masked. The first failure prints a line and returns 1, leaving the icons already
 * written where they are.
 */
#include "desktop/IconWriter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "desktop/FrameTarget.h"
#include "desktop/GraphicsQuality.h"
#include "desktop/Renderer.h"
#include "desktop/Screenshot.h"
#include "desktop/Window.h"
#include "engine/core/Engine.h"
#include "engine/platform/Display.h"

namespace sr::app::desktop {
namespace {

constexpr int kSizes[] = {64, 128, 256, 512};
constexpr double kTurnSeconds = 3.2;  // how long the stand turns first: the vehicle three-quarters on
constexpr float kZoom = 1.45f;        // the view is drawn this much larger and its middle kept

// Clears the pixels outside a square with rounded corners, softening its edge by a pixel.
void roundCorners(std::vector<std::uint8_t>& rgba, int size) {
    // For size 64, r is 11.52 and half is 32, so each corner circle's centre lies 20.48 pixels
    // from the middle on both axes.
    const float r = static_cast<float>(size) * 0.18f, half = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - (half - r), 0.0f);
            const float dy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - (half - r), 0.0f);
            // On a straight side dx or dy is 0 and the last pixel's centre gives outside = -0.5,
            // so cover is 1: only the corners fade.
            const float outside = std::sqrt(dx * dx + dy * dy) - r;
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            std::uint8_t& a = rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4 + 3];
            a = static_cast<std::uint8_t>(std::lround(a * cover));
        }
}

}  // namespace

int writeIcons(Engine& engine, const std::string& dir, const std::string& name) {
    // Drawn offscreen whatever the machine has: a package build needs no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window window;
    std::string error;
    if (!window.open({kSizes[3], kSizes[3], false, false, 0}, error)) {
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 1;
    }
    Renderer renderer;
    if (!renderer.init(GraphicsQuality::renderer(Display::kHighQuality, window.softwareRenderer()), error)) {
        std::fprintf(stderr, "showroom: %s\n", error.c_str());
        return 1;
    }
    // About 192 steps of a sixtieth of a second, run without waiting for real time to pass.
    for (double t = 0; t < kTurnSeconds; t += 1.0 / 60) engine.step(1.0 / 60);
    FrameTarget target;
    for (int size : kSizes) {
        const int drawn = static_cast<int>(std::lround(static_cast<float>(size) * kZoom));
        target.ensure({drawn, drawn});
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        glViewport(0, 0, drawn, drawn);
        renderer.render({drawn, drawn});
        glFinish();
        // The middle square, where the vehicle stands.
        const std::vector<std::uint8_t> view = target.read();
        // For size 64, drawn is 93 (92.8 rounded), so the crop starts 14 pixels in from the left
        // and the top.
        const int x0 = (drawn - size) / 2, y0 = (drawn - size) / 2;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
        for (int y = 0; y < size; ++y)
            std::copy_n(view.begin() + ((static_cast<long>(y0 + y) * drawn + x0) * 4), size * 4,
                        pixels.begin() + static_cast<long>(y) * size * 4);
        // Must come before roundCorners(), which scales the alpha it finds.
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the view is opaque
        roundCorners(pixels, size);
        const std::string file = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + name + ".png";
        if (std::string why = writePng(file, size, size, pixels); !why.empty()) {
            std::fprintf(stderr, "showroom: cannot write the icon %s: %s\n", file.c_str(), why.c_str());
            return 1;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

}  // namespace sr::app::desktop
