// Cost of the navigator and the device services: an idle frame, and one effect played.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Canvas.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Services/OrvSoundManager.h"
#include "game/scenes/ServicesSetup.h"

// Every allocation of the program is counted, so a benchmark can report allocations per call.
namespace {
std::size_t g_allocations = 0;
// Out of line, so the compiler does not pair malloc/free against new/delete at inlined call sites.
[[gnu::noinline]] void* acquire(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void release(void* p) noexcept { std::free(p); }
}  // namespace
void* operator new(std::size_t n) { return acquire(n); }
void* operator new[](std::size_t n) { return acquire(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

// A main menu's worth of objects: a canvas with 20 panels, its navigator and every service.
void buildMenu() {
    sr::BuildScope build;
    auto* canvas = sr::SceneObject::create("Canvas");
    canvas->add<sr::Canvas>();
    for (int i = 0; i < 20; ++i) {
        auto* p = sr::SceneObject::create("Panel" + std::to_string(i), canvas);
        auto* s = p->add<OrvScreen>();
        s->screenName = static_cast<OrvScreenName>(i);
        s->firstScreen = i == 0;
        for (int w = 0; w < 5; ++w) sr::SceneObject::create("Widget", p);
    }
    sr::SceneObject::create("GUIManager")->add<GUIManager>();
    game::addRunWideServices();
    game::addSceneServices();
}

// The same number of plain objects, for comparison.
void buildPlain() {
    sr::BuildScope build;
    auto* root = sr::SceneObject::create("Canvas");
    for (int i = 0; i < 20; ++i) {
        auto* p = sr::SceneObject::create("Panel", root);
        for (int w = 0; w < 5; ++w) sr::SceneObject::create("Widget", p);
    }
    for (int i = 0; i < 6; ++i) sr::SceneObject::create("Service");
}

void idleFrame(benchmark::State& state, void (*build)()) {
    sr::Log::setStderr(false);
    auto store = sr::StoredSettings::inMemory();
    sr::StoredSettings::setCurrent(store.get());
    {
        sr::Engine engine;
        engine.system<sr::AudioSystem>();
        build();
        for (int i = 0; i < 10; ++i) engine.step(1.0 / 60);
        const std::size_t before = g_allocations;
        for (auto _ : state) engine.step(1.0 / 60);
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations - before) /
                                                            static_cast<double>(state.iterations()));
    }
    sr::StoredSettings::setCurrent(nullptr);
}
void BM_IdleFramePlainObjects(benchmark::State& state) { idleFrame(state, buildPlain); }
void BM_IdleFrameNavigatorAndServices(benchmark::State& state) { idleFrame(state, buildMenu); }
BENCHMARK(BM_IdleFramePlainObjects)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleFrameNavigatorAndServices)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One BUTTON effect (three variants) on the manager built by the scene set-up, on the silent backend.
void BM_PlayEffect(benchmark::State& state) {
    sr::Log::setStderr(false);
    auto store = sr::StoredSettings::inMemory();
    sr::StoredSettings::setCurrent(store.get());
    {
        sr::Engine engine;
        const std::size_t atStart = g_allocations;
        buildMenu();
        engine.step(1.0 / 60);
        state.counters["allocs/setup"] = static_cast<double>(g_allocations - atStart);  // the count is live
        OrvSoundManager& sound = *OrvSoundManager::Instance;
        sr::SilentAudioBackend& backend = *sr::AudioSystem::current().silent();
        for (int i = 0; i < 200; ++i) sound.Play(SoundType::BUTTON);  // warm: voices and records at capacity
        backend.clearRecords();
        const std::size_t before = g_allocations;
        std::size_t n = 0;
        for (auto _ : state) {
            sound.Play(SoundType::BUTTON);
            if (++n % 512 == 0) backend.clearRecords();  // keeps the record list inside its capacity
        }
        state.counters["allocs/play"] = benchmark::Counter(static_cast<double>(g_allocations - before) /
                                                           static_cast<double>(state.iterations()));
    }
    sr::StoredSettings::setCurrent(nullptr);
}
BENCHMARK(BM_PlayEffect)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
