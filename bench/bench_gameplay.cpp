// Cost of the gameplay scene: rebuilding stored ramps, and one headless frame with 40 ramps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/store/StoredSettings.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/scenes/GameScenes.h"

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Stored ramps on a grid, each with a priced vehicle; `offers` gives
// them open offers too (so no client is sent at start).
void seedRamps(sr::StoredSettings& store, int count, bool offers) {
    store.setInt("SHOWROOM_PurchasedId", 1);
    store.setInt("CanShowRoomOpen", 1);
    store.setInt("RampNumber", count);
    for (int i = 0; i < count; ++i) {
        // Rows of ten as a player would place them: turntables apart, zones free. The first
        // rows fill the showroom, later ones stand on the lot and beyond.
        store.setFloat(StoredRamp::Key("RampPosX", i), -19.8f + 4.4f * static_cast<float>(i % 10));
        store.setFloat(StoredRamp::Key("RampPosY", i), 0.0f);
        store.setFloat(StoredRamp::Key("RampPosZ", i), 4.0f + 7.0f * static_cast<float>(i / 10));
        store.setFloat(StoredRamp::Key("SalePrice", i), 5000.0f + static_cast<float>(i));
        if (offers) store.setFloat(StoredRamp::Key("OfferPrice", i), 4900.0f);
        store.setInt(StoredRamp::Key("CurrentRampVeicle", i), i % 13);
    }
}

struct Run {
    std::unique_ptr<sr::StoredSettings> store = sr::StoredSettings::inMemory();
    std::unique_ptr<sr::Engine> engine;
    explicit Run(int ramps, bool offers) {
        sr::Log::setStderr(false);
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        sr::StoredSettings::setCurrent(store.get());
        seedRamps(*store, ramps, offers);
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        game::startRun(*engine, "GamePlay");
        engine->step(1.0 / 60);
    }
    ~Run() {
        engine.reset();
        sr::StoredSettings::setCurrent(nullptr);
    }
    std::size_t rampCount() const { return sr::Scene::current().findComponents<RampHandler>(true).size(); }
};

// The whole paced rebuild of 100 stored ramps (90 s of game frames). The processor time
// counted is that of the frames in which a ramp was built or restored its vehicle and labels;
// the frames in between only wait.
void BM_Rebuild100StoredRamps(benchmark::State& state) {
    double buildCpu = 0, frameCpuOther = 0;
    long buildFrames = 0, otherFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Run run(100, true);
        state.ResumeTiming();
        std::size_t built = 0;
        std::vector<double> restoreDue;  // when a built ramp restores (0.2 s after its first frame)
        while (built < 100 || !restoreDue.empty()) {
            const double t0 = cpuSeconds();
            run.engine->step(1.0 / 60);
            const double dt = cpuSeconds() - t0;
            const std::size_t now = run.rampCount();
            const double real = sr::Time::realtime();
            bool restoring = false;
            while (!restoreDue.empty() && restoreDue.front() <= real + 1e-9) {
                restoreDue.erase(restoreDue.begin());
                restoring = true;
            }
            if (now > built || restoring) {
                buildCpu += dt;
                ++buildFrames;
            } else {
                frameCpuOther += dt;
                ++otherFrames;
            }
            for (std::size_t i = built; i < now; ++i) restoreDue.push_back(real + 1.0 / 60 + 0.2);
            built = now;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_cpu_ms"] = buildCpu / n * 1e3;
    state.counters["build_frames"] = static_cast<double>(buildFrames) / n;
    state.counters["other_frame_us"] = otherFrames ? frameCpuOther / static_cast<double>(otherFrames) * 1e6 : 0;
}
BENCHMARK(BM_Rebuild100StoredRamps)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same 100 ramps built back to back from the template, as Create_Ramp does per pass,
// without the pacing.
void BM_Instantiate100Ramps(benchmark::State& state) {
    std::unique_ptr<Run> run;
    for (auto _ : state) {
        state.PauseTiming();
        run.reset();
        run = std::make_unique<Run>(0, false);
        GameManager* gm = GameManager::Instance.get();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            sr::SceneObject* ramp = gm->rampPrefab.instantiate(glm::vec3(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)),
                                                               gm->RampPos->transform().rotation());
            ramp->setName(StoredRamp::Key("Ramp", i));
            ramp->get<RampHandler>()->RampID = i;
        }
        benchmark::DoNotOptimize(gm);
    }
    run.reset();
}
BENCHMARK(BM_Instantiate100Ramps)->Unit(benchmark::kMillisecond)->Iterations(5);

// One headless gameplay frame with 40 ramps that show vehicles and open offers, after the
// rebuild has finished. Reports the median and 95th percentile of the frame's processor time.
void BM_GameplayFrame40Ramps(benchmark::State& state) {
    Run run(40, true);
    run.engine->run(40 * 0.9 + 1.0);
    std::vector<double> frames;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        run.engine->step(1.0 / 60);
        frames.push_back(cpuSeconds() - t0);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["ramps"] = static_cast<double>(run.rampCount());
    state.counters["median_us"] = frames[frames.size() / 2] * 1e6;
    state.counters["p95_us"] = frames[frames.size() * 95 / 100] * 1e6;
    state.counters["objects"] = static_cast<double>(sr::Scene::current().objects().size());
}
BENCHMARK(BM_GameplayFrame40Ramps)->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace

BENCHMARK_MAIN();
