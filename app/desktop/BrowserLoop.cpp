#include "desktop/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
EM_JS(void, pageGameEnded, (int status), {
    if (Module["gameEnded"]) Module["gameEnded"](status);
});
}  // namespace
#endif

namespace sr::app::desktop {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(SHOWROOM_WEB_ASYNCIFY)
constexpr bool kBrowserCalls = true;

struct Driven {
    std::function<bool()> frame;
    std::function<void()> ended;
};

void oneFrame(void* arg) {
    auto* d = static_cast<Driven*>(arg);
    if (d->frame()) return;
    emscripten_cancel_main_loop();
    d->ended();
}
#else
constexpr bool kBrowserCalls = false;
#endif

}  // namespace

bool BrowserLoop::callsFrames() { return kBrowserCalls; }

bool BrowserLoop::threads() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void BrowserLoop::run(std::function<bool()> frame, std::function<void()> ended) {
#if defined(__EMSCRIPTEN__) && !defined(SHOWROOM_WEB_ASYNCIFY)
    // Kept for the page's life: the browser calls into it after this stack has been left.
    static Driven driven;
    driven = {std::move(frame), std::move(ended)};
    // 0: at the display's own rate; true: leaves this call by unwinding to the browser, with the
    // caller's frames (and everything they own) kept as they are.
    emscripten_set_main_loop_arg(oneFrame, &driven, 0, true);
#else
    while (frame()) {
    }
    ended();
#endif
}

void BrowserLoop::tellPageEnded([[maybe_unused]] int status) {
#ifdef __EMSCRIPTEN__
    pageGameEnded(status);
#endif
}

}  // namespace sr::app::desktop
