/*
 * Runs the game without a window: each pass begins an input frame, steps the engine by a fixed
 * 1/60 s and hands the measured wall time to the FrameTail, whose status ends the loop.
 */
#include "headless/HeadlessRunner.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "shell/FrameTail.h"

namespace sr::app {

int runHeadless(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats,
                const GameHooks& hooks) {
    constexpr double kFrame = 1.0 / 60;
    FrameTail tail(options, script, stats, hooks);
    // Nothing here looks at the scene.
    Display::setDrawsScene(false);
    // The destructor turns scene drawing back on however the loop is left, by return or by
    // exception.
    struct DrawnAgain {
        ~DrawnAgain() { Display::setDrawsScene(true); }
    } drawnAgain;
    while (true) {
        auto t0 = std::chrono::steady_clock::now();
        Input::beginFrame();
        engine.step(kFrame);
        tail.frameTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (auto status = tail.runEnds()) return *status;
    }
}

}  // namespace sr::app
