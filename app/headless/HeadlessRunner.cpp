#include "headless/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "headless/EngineScriptWorld.h"
#include "headless/FrontEnd.h"
#include "headless/ScriptRunner.h"
#include "headless/Stats.h"

namespace sr::app {

int runHeadless(Engine& engine, const ProgramOptions& options, ScriptRunner* script, RunStats& stats) {
    constexpr double kFrame = 1.0 / 60;
    EngineScriptWorld world;
    world.measureRestarter = [&stats] { stats.restartFrames(); };
    bool first = true;
    while (true) {
        auto t0 = std::chrono::steady_clock::now();
        frontEndBeforeFrame();
        engine.step(kFrame);
        stats.frame(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (first) {
            stats.firstFrameDone();
            first = false;
        }
        if (script) {
            auto status = script->tick(world, Time::realtime());
            if (status == ScriptRunner::Status::Failed) {
                std::fprintf(stderr, "%s\n", script->failure().c_str());
                return 1;
            }
            if (status == ScriptRunner::Status::Finished) return 0;
        } else if (options.seconds >= 0 && Time::realtime() + 1e-9 >= options.seconds) {
            return 0;
        }
        if (world.quitRequested() || frontEndQuitRequested()) return 0;
    }
}

}  // namespace sr::app
