#pragma once
#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/platform/Display.h"

struct SDL_Window;

namespace sr::app::desktop {

// The SDL window with its OpenGL 3.3 core context. Without a display it opens on SDL's
// offscreen driver (EGL on Mesa), which draws and reads back like a real window.
class Window {
public:
    struct Settings {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        int samples = 4;  // multisampling of the window's picture, when the driver offers it
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Chooses the video driver, initialises SDL video and opens the window. On failure returns
    // false with a one-line reason.
    bool open(const Settings& settings, std::string& error);
    void close();

    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }
    // Pixels of the drawable (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool offscreen() const { return offscreen_; }
    const std::string& glRenderer() const { return renderer_; }
    bool softwareRenderer() const;
    int samples() const { return samples_; }

    void setFullscreen(bool on);
    // Size (of the window when not fullscreen), fullscreen and vertical sync, at once.
    void apply(const WindowSettings& settings);
    // The sizes the window's display offers, largest first, without repeats; empty offscreen.
    std::vector<DisplayMode> displayModes() const;
    bool fullscreen() const { return fullscreen_; }
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool sdlStarted_ = false;
    bool padsStarted_ = false;
    int samples_ = 0;
    std::string renderer_;
};

}  // namespace sr::app::desktop
