#include "desktop/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// The page keeps the times of the presented frames: its tests and measurements read them.
EM_JS(void, framePresented, (), {
    const t = performance.now();
    if (!Module["firstFrameAt"]) Module["firstFrameAt"] = t;
    const times = Module["frameTimes"] || (Module["frameTimes"] = []);
    times.push(t);
    if (times.length > 20000) times.splice(0, 10000);
});
}  // namespace
#endif
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "desktop/GlDialect.h"
#include "shell/FrontEnd.h"

namespace sr::app::desktop {
namespace {
// No device node of a graphics card (Mesa's and the other drivers' render nodes, NVIDIA's): the
// context can only be a software rasteriser's.
bool noGraphicsDevice() {
#if defined(__linux__)
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec) && !std::filesystem::exists("/dev/nvidia0", ec);
#else
    return false;
#endif
}
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software driver also keeps an allocation or two of its own that it frees with nothing
// (the 496-byte one comes and goes between runs). They are the driver's, not the game's: only
// allocations made inside swrast_dri.so itself are passed over.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }
#endif

Window::~Window() {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's software driver is unloaded with the last GL context and leaves a few allocations of
    // its own (240 bytes) held by nothing, which the leak check at exit would report with no
    // module to name. So the check runs here, while the driver is loaded: it still covers all
    // that the game allocated and lost until now. What runs after is the engine's teardown, which
    // the headless runs check whole.
    if (context_) __lsan_do_leak_check();
#endif
    close();
}

bool Window::open(const Settings& s, std::string& error) {
    // No display and no driver chosen by the user: draw offscreen, so scripted runs and CI
    // still render and take screenshots.
    if (withoutDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // SDL would turn SIGINT and SIGTERM into a close request, which the main menu answers with
    // its exit question; the program ends on them itself (StopSignal).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A pad plays on while the window is not the focused one (a second screen, a test's window).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // Without pads (no device access in a container) the game still plays with keys and mouse.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampled first; a driver that cannot gets a plain window.
    // The offscreen driver draws on the software renderer, where multisampling doubles the cost;
    // so does a machine without a graphics card, whose window would otherwise be opened twice
    // (the second time without multisampling, below: 100-500 ms of the first frame).
    for (int samples : {offscreen_ || noGraphicsDevice() ? 0 : s.samples, 0}) {
        SDL_GL_ResetAttributes();
        GlDialect::requestContext();
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        window_ = SDL_CreateWindow("Showroom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (window_ && context_) {
            samples_ = samples > 1 ? samples : 0;
            break;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (samples <= 1) break;
    }
    if (!window_ || !context_) {
        error = std::string("cannot open a window with an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = s.fullscreen;
    SDL_GL_MakeCurrent(window_, context_);
    // Offscreen there is nothing to wait for; the loop paces itself.
    SDL_GL_SetSwapInterval(s.vsync && !offscreen_ ? 1 : 0);
    if (const auto* r = glGetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(r);
    if (samples_ > 0 && softwareRenderer()) {
        // No graphics card: a window without multisampling keeps the frame rate.
        Settings plain = s;
        plain.samples = 0;
        close();
        return open(plain, error);
    }
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padsStarted_ = false;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

bool Window::softwareRenderer() const {
    return renderer_.find("llvmpipe") != std::string::npos || renderer_.find("softpipe") != std::string::npos ||
           renderer_.find("Software") != std::string::npos;
}

void Window::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    fullscreen_ = on;
}

void Window::apply(const WindowSettings& w) {
    if (!window_) return;
    // Only what changed: a fullscreen window that only changes its sync does not blink.
    if (!w.fullscreen) setFullscreen(false);
    if (!fullscreen_ && windowSize() != glm::ivec2(w.width, w.height)) {
        SDL_SetWindowSize(window_, w.width, w.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    setFullscreen(w.fullscreen);
    SDL_GL_SetSwapInterval(w.vsync && !offscreen_ ? 1 : 0);
}

std::vector<DisplayMode> Window::displayModes() const {
    std::vector<DisplayMode> out;
    if (!window_ || offscreen_) return out;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) return out;
    const int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        const DisplayMode mode{m.w, m.h};
        // SDL lists a size once per refresh rate and pixel format.
        if (std::find(out.begin(), out.end(), mode) == out.end()) out.push_back(mode);
    }
    return out;
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
    framePresented();
#ifdef SHOWROOM_WEB_ASYNCIFY
    // The page shows a frame only when the game hands control back to the browser: in this
    // build every presented frame, the main loop's and the save dialog's alike, pauses here.
    emscripten_sleep(0);
#endif
#endif
}

}  // namespace sr::app::desktop
