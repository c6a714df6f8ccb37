// Frame cost of the engine core: many behaviours and many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

class Ticker : public sr::Behaviour {
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

sr::Routine longWait(double s) { co_await sr::waitRealtime(s); }

// 1,000 behaviours with a frame callback and 10,000 routines waiting far in the future.
void BM_FrameWithBehavioursAndWaitingRoutines(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) tickers.push_back(sr::SceneObject::create("t")->add<Ticker>());
    for (int i = 0; i < 10000; ++i) tickers[static_cast<std::size_t>(i % 1000)]->startRoutine(longWait(1e6 + i));
    engine.step(1.0 / 60);
    for (auto _ : state) engine.step(1.0 / 60);
    state.counters["waiting"] = static_cast<double>(engine.routines().waitingCount());
}
BENCHMARK(BM_FrameWithBehavioursAndWaitingRoutines)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Routines that wake every frame: the cost per resumed routine.
sr::Routine everyFrame() {
    while (true) co_await sr::nextFrame();
}
void BM_FrameWith1000ResumingRoutines(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    for (int i = 0; i < 1000; ++i) sr::SceneObject::create("r")->add<sr::Behaviour>()->startRoutine(everyFrame());
    for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(BM_FrameWith1000ResumingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
