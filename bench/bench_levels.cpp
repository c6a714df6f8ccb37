// Cost of the levels: building the selection panel's pages, and what a level environment (its
// script, keys and props) adds to a headless gameplay frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "FrameTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Levels/LevelsManager.h"
#include "game/Navigator/GUIManager.h"
#include "game/Props/LevelHandler.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Run {
    std::unique_ptr<sr::StoredSettings> store = sr::StoredSettings::inMemory();
    std::unique_ptr<sr::Engine> engine;
    explicit Run(const char* scene) {
        sr::Log::setStderr(false);
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        sr::StoredSettings::setCurrent(store.get());
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        game::startRun(*engine, scene);
        engine->step(1.0 / 60);
    }
    ~Run() {
        engine.reset();
        sr::StoredSettings::setCurrent(nullptr);
    }
};

// Opening the selection panel with 100 levels: the old pages go, 20 pages of five are built.
void BM_LevelSelectBuild100Levels(benchmark::State& state) {
    Run run("MainMenu");
    LevelsManager& levels = *LevelsManager::Instance;
    LevelsList hundred;
    for (int i = 0; i < 100; ++i) hundred.levels.push_back(Level::copyOf(levels.easyLevels[static_cast<std::size_t>(i) % levels.easyLevels.size()]));
    levels.easyLevels = hundred;
    sr::SceneObject* panel = sr::Scene::current().find("LevelSelect");
    for (auto _ : state) {
        GUIManager::Instance->OpenScreen(panel);
        state.PauseTiming();
        GUIManager::Instance->Back();
        run.engine->step(1.0 / 60);  // the old pages are destroyed at the end of the frame
        state.ResumeTiming();
    }
    GUIManager::Instance->OpenScreen(panel);
    state.counters["pages"] = static_cast<double>(sr::Scene::current().find("Page - 20") ? 20 : 0);
}
BENCHMARK(BM_LevelSelectBuild100Levels)->Unit(benchmark::kMillisecond)->Iterations(50);

// Median processor time of a headless gameplay frame with the level environment shown or
// hidden (hidden: no level script, spinning keys or dressing).
void BM_GameplayFrameLevelEnvironment(benchmark::State& state) {
    Run run("GamePlay");
    run.engine->run(3.0);
    if (state.range(0) == 0) LevelHandler::Instance->object()->setActive(false);
    timeFrames(state, *run.engine);
}
BENCHMARK(BM_GameplayFrameLevelEnvironment)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
