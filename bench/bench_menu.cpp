// Cost of the main menu: one headless frame once the menu has settled, opening each menu
// panel (the press and the frame after it), and laying out every shown widget as a front end
// does once a frame (the bars and ads the panels keep clear of included).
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
#include "engine/ui/Widget.h"
#include "game/Navigator/GUIManager.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Menu {
    std::unique_ptr<sr::StoredSettings> store = sr::StoredSettings::inMemory();
    std::unique_ptr<sr::Engine> engine;
    Menu() {
        sr::Log::setStderr(false);
        sr::StoredSettings::setCurrent(store.get());
        sr::Application::reset();
        sr::Application::setHeadless(true);
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        game::startRun(*engine, "MainMenu");
        engine->run(3.0);  // the first ads have loaded, the banner shows
    }
    ~Menu() {
        engine.reset();
        sr::StoredSettings::setCurrent(nullptr);
    }
};

void BM_MainMenuFrame(benchmark::State& state) {
    Menu menu;
    timeFrames(state, *menu.engine);
    state.counters["objects"] = static_cast<double>(sr::Scene::current().objects().size());
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Opening a panel over the main panel and the frame that follows, then back.
void BM_OpenMenuPanel(benchmark::State& state) {
    Menu menu;
    const auto panel = static_cast<OrvScreenName>(state.range(0));
    std::vector<double> opens;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        GUIManager::Instance->OpenScreenExplicitly(panel);
        menu.engine->step(1.0 / 60);
        opens.push_back(cpuSeconds() - t0);
        state.PauseTiming();
        GUIManager::Instance->Back();
        menu.engine->step(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetLabel(OrvScreenNameText(panel));
    reportFrames(state, opens);
}
BENCHMARK(BM_OpenMenuPanel)
    ->Arg(static_cast<int>(OrvScreenName::Settings))
    ->Arg(static_cast<int>(OrvScreenName::Store))
    ->Arg(static_cast<int>(OrvScreenName::PrivacyPolicy))
    ->Arg(static_cast<int>(OrvScreenName::Exit))
    ->Arg(static_cast<int>(OrvScreenName::Avatar))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// Every shown widget's rectangle, once: what drawing a frame of the menu asks of the layout.
void BM_LayOutMainMenu(benchmark::State& state) {
    Menu menu;
    const std::vector<sr::Widget*> shown = sr::Scene::current().findComponents<sr::Widget>();
    float sum = 0;
    for (auto _ : state) {
        for (const sr::Widget* w : shown) sum += w->screenRect().max.x;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["widgets"] = static_cast<double>(shown.size());
}
BENCHMARK(BM_LayOutMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
