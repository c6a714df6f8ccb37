/*
 * Runs a loop of its own that reads SDL events, tries the save and redraws through drawFrame until
 * the save succeeds or the player quits. In the saving phase tries come kPauseSeconds apart until
 * a deadline; then the asking phase shows a question whose answer either ends the loop or starts a
 * new saving phase. The button rectangles returned by one pass's drawing are what the next pass's
 * clicks are tested against.
 */
#include "desktop/SaveDialog.h"

#include <SDL.h>

#include <chrono>
#include <string>

#include "desktop/UiRenderer.h"
#include "desktop/Window.h"
#include "engine/store/StoredSettings.h"
#include "shell/FinalSave.h"
#include "shell/StopSignal.h"

namespace sr::app::desktop {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// SDL gives mouse positions in window units, while the UI draws in framebuffer pixels: with a 1280
// wide window on a 2560 wide drawable, x 100 becomes 200. A window size of zero falls back to a
// factor of 1 rather than dividing by it.
ImVec2 toPixels(const Window& window, int x, int y) {
    const glm::ivec2 win = window.windowSize(), px = window.drawableSize();
    const float kx = win.x > 0 ? static_cast<float>(px.x) / static_cast<float>(win.x) : 1.0f;
    const float ky = win.y > 0 ? static_cast<float>(px.y) / static_cast<float>(win.y) : 1.0f;
    return {static_cast<float>(x) * kx, static_cast<float>(y) * ky};
}

bool inside(ImVec4 r, ImVec2 p) {
    return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w;
}

}  // namespace

bool SaveDialog::run(StoredSettings& store, Window& window, UiRenderer& ui,
                     const std::function<void(const std::function<void()>&)>& drawFrame) {
    enum class Phase { Saving, Asking };
    Phase phase = Phase::Saving;
    auto giveUpAt = Clock::now() + seconds(FinalSave::kRetrySeconds);
    auto nextTry = Clock::now();
    // Outside every button, so nothing is highlighted before the mouse first moves.
    ImVec2 pointer{-1, -1};
    std::pair<ImVec4, ImVec4> buttons{};
    while (true) {
        bool retry = false, quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_MOUSEMOTION) pointer = toPixels(window, e.motion.x, e.motion.y);
            if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && phase == Phase::Asking) {
                pointer = toPixels(window, e.button.x, e.button.y);
                retry = retry || inside(buttons.first, pointer);
                quit = quit || inside(buttons.second, pointer);
            }
            if (e.type == SDL_KEYDOWN && phase == Phase::Asking &&
                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                retry = true;
        }
        // A signal at the question is the player's answer from outside: quit.
        if (quit || StopSignal::received()) return false;
        if (retry) {
            phase = Phase::Saving;
            giveUpAt = Clock::now() + seconds(FinalSave::kRetrySeconds);
            nextTry = Clock::now();
        }
        if (phase == Phase::Saving && Clock::now() >= nextTry) {
            if (store.saveNow()) return true;
            nextTry = Clock::now() + seconds(FinalSave::kPauseSeconds);
            // The deadline is looked at after a failed try, so each round makes at least one,
            // however slow it is.
            if (Clock::now() >= giveUpAt) phase = Phase::Asking;
        }
        const auto& notice = store.notice();
        const std::string why = notice.lasting ? notice.text : "";
        drawFrame([&] {
            if (phase == Phase::Saving) {
                ui.drawNotice("Saving your progress\xE2\x80\xA6", 1.0f, false);
            } else {
                buttons = ui.drawSaveQuestion(
                    "Your last changes could not be saved." + (why.empty() ? "" : "\n" + why), "Retry",
                    "Quit anyway", pointer);
            }
        });
        SDL_Delay(phase == Phase::Saving ? 10 : 30);
    }
}

}  // namespace sr::app::desktop
