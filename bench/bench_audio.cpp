// Cost of the audio model and the synthesiser: a play in steady state (time and heap
// allocations per call, counted by replacing the global allocator in this program), a frame
// with many voices, and making the game's clips.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/scenes/catalogue/SoundTable.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Kept out of line so the compiler does not pair the inlined malloc and free as a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A one-shot on a source whose voices end every frame, as the sound manager plays effects.
void BM_PlayOneShot(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    auto* src = sr::SceneObject::create("OrvSoundManager")->add<sr::AudioSource>();
    auto clip = game::sounds::click(0);
    auto& silent = *sr::AudioSystem::current().silent();
    for (int i = 0; i < 64; ++i) src->playOneShot(clip, 0.5f);  // first sight of the names
    engine.step(1.0 / 60);
    long plays = 0, allocs = 0;
    for (auto _ : state) {
        if (silent.recordCount() > 1000) {
            state.PauseTiming();
            silent.clearRecords();  // keeps its capacity
            src->stop();
            state.ResumeTiming();
        }
        long before = g_allocations.load();
        src->setPitch(1.0f + static_cast<float>(plays % 3) * 0.1f);
        src->playOneShot(clip, 0.5f);
        allocs += g_allocations.load() - before;
        ++plays;
    }
    state.counters["allocs_per_play"] = static_cast<double>(allocs) / static_cast<double>(plays);
}
BENCHMARK(BM_PlayOneShot);

// A frame of the engine with 64 looping voices advancing.
void BM_AudioFrame64Voices(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    auto clip = sr::AudioClip::make("loop", std::vector<float>(44100, 0.0f));
    for (int i = 0; i < 64; ++i) {
        auto* s = sr::SceneObject::create("s")->add<sr::AudioSource>();
        s->setClip(clip);
        s->setLoop(true);
        s->play();
    }
    for (auto _ : state) engine.step(1.0 / 60);
    state.counters["voices"] = static_cast<double>(sr::AudioSystem::current().voiceCount());
}
BENCHMARK(BM_AudioFrame64Voices)->Unit(benchmark::kMicrosecond);

// A frame with 200 door controllers all animating.
void BM_AnimationFrame200Controllers(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    std::vector<sr::AnimationController*> list;
    for (int i = 0; i < 200; ++i) {
        auto* door = sr::SceneObject::create("Door");
        sr::SceneObject::create("Leaf", door);
        auto* a = door->add<sr::AnimationController>();
        a->setFlagClips("Open", sr::AnimClip{.duration = 1e6}.move("Leaf", {1, 0, 0}).turn("Leaf", {0, 90, 0}));
        a->setBool("Open", true);
    }
    for (auto _ : state) engine.step(1.0 / 60);
}
BENCHMARK(BM_AnimationFrame200Controllers)->Unit(benchmark::kMicrosecond);

void BM_MusicLoop30s(benchmark::State& state) {
    auto style = state.range(0) == 0 ? game::sounds::MusicStyle::Menu : game::sounds::MusicStyle::Gameplay;
    for (auto _ : state) benchmark::DoNotOptimize(game::sounds::musicLoop(style, 30));
}
BENCHMARK(BM_MusicLoop30s)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) {
        for (int v = 0; v < 4; ++v) benchmark::DoNotOptimize(game::sounds::click(v));
        for (int v = 0; v < 4; ++v) benchmark::DoNotOptimize(game::sounds::coinTick(v));
        benchmark::DoNotOptimize(game::sounds::click2());
        benchmark::DoNotOptimize(game::sounds::fanfare());
        benchmark::DoNotOptimize(game::sounds::doorSweep());
        benchmark::DoNotOptimize(game::sounds::soldChime());
        benchmark::DoNotOptimize(game::sounds::pop());
    }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
