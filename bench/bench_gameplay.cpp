// Cost of the gameplay scene: rebuilding stored ramps, one headless frame with 40 ramps, and
// headless frames with N ramps and M clients for the side-by-side comparison (tools/peer-ratio.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "FrameTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/store/StoredSettings.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/scenes/GameScenes.h"

namespace {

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
        sr::Display::setDrawsScene(false);  // headless, as the runner is: nothing draws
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
    timeFrames(state, *run.engine);
    state.counters["ramps"] = static_cast<double>(run.rampCount());
    state.counters["objects"] = static_cast<double>(sr::Scene::current().objects().size());
}
BENCHMARK(BM_GameplayFrame40Ramps)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The gameplay scene with `ramps` ramps built straight from the template at the stored spots
// (the scene's paced rebuild takes 0.9 s per ramp), each with a priced vehicle and an open offer
// so that the scene sends no client of its own, and `clients` copies of the client templates.
// Clients do not walk by themselves yet: with `walking` the benchmark gives each one the next
// destination when it has arrived (a ramp's client spot, an exit point or a point of the floor),
// as a client's controller would.
struct Showroom : Run {
    std::vector<sr::NavAgent*> clients;
    std::vector<glm::vec3> spots;
    std::mt19937 rng{7};

    Showroom(int ramps, int clientCount) : Run(0, true) {
        seedRamps(*store, ramps, true);
        GameManager* gm = GameManager::Instance.get();
        for (int i = 0; i < ramps; ++i) {
            const glm::vec3 at(store->getFloat(StoredRamp::Key("RampPosX", i), 0), 0, store->getFloat(StoredRamp::Key("RampPosZ", i), 0));
            sr::SceneObject* ramp = gm->rampPrefab.instantiate(at, gm->RampPos->transform().rotation());
            ramp->setName(StoredRamp::Key("Ramp", i));
            ramp->get<RampHandler>()->RampID = i;
        }
        engine->run(0.5);  // the ramps restore their vehicles and labels
        auto& mesh = sr::NavMesh::current();
        for (auto* r : sr::Scene::current().findComponents<RampHandler>()) {
            glm::vec3 on;
            if (sr::SceneObject* spot = r->object()->child("clientPostion"); spot && mesh.samplePosition(spot->transform().position(), 0.3f, on))
                spots.push_back(on);
        }
        for (auto& exit : gm->clientDestinationPoint)
            if (exit) spots.push_back(exit->transform().position());
        // And points all over the lot and the showroom floor, so that walkers spread as browsing
        // people do instead of queueing at a few spots.
        std::uniform_real_distribution<float> x(-20, 20), z(-14, 16);
        for (int tries = 0; tries < 1000 && spots.size() < 300; ++tries) {
            glm::vec3 on;
            if (mesh.samplePosition({x(rng), 0, z(rng)}, 0.3f, on)) spots.push_back(on);
        }
        // Copies of the client templates in turn, where the templates stand, as a sent client is made.
        for (int c = 0; c < clientCount && !gm->clientList.empty(); ++c)
            if (sr::SceneObject* client = gm->clientList[static_cast<std::size_t>(c) % gm->clientList.size()].instantiate())
                clients.push_back(client->get<sr::NavAgent>());
        std::erase(clients, nullptr);
    }
    void walk() {
        if (spots.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, spots.size() - 1);
        for (sr::NavAgent* a : clients)
            if (!a->pathPending() && !a->hasPath())
                for (int tries = 0; tries < 4 && !a->setDestination(spots[pick(rng)]); ++tries) {
                }
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Showroom room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool walking = state.range(2) != 0;
    for (int i = 0; i < 120; ++i) {
        if (walking) room.walk();
        room.engine->step(1.0 / 60);
    }
    std::vector<double> frames;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (walking) room.walk();
        room.engine->step(1.0 / 60);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    const double total = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::sort(frames.begin(), frames.end());
    int moving = 0;
    for (auto* a : room.clients) moving += a->hasPath() ? 1 : 0;
    if (walking) {
        // How the walk looks, counted after the timing: pairs of clients standing more than half
        // into each other, and the walkers' speed against the speed they ask for.
        long deep = 0;
        double speedSum = 0, wanted = 0;
        for (int f = 0; f < 600; ++f) {
            room.walk();
            room.engine->step(1.0 / 60);
            for (std::size_t i = 0; i < room.clients.size(); ++i) {
                const sr::NavAgent* a = room.clients[i];
                if (a->hasPath()) speedSum += glm::length(a->velocity()), wanted += a->speed;
                for (std::size_t j = i + 1; j < room.clients.size(); ++j) {
                    const sr::NavAgent* b = room.clients[j];
                    glm::vec3 d = a->transform().position() - b->transform().position();
                    deep += glm::length(glm::vec2(d.x, d.z)) < 0.5f * (a->radius + b->radius) ? 1 : 0;
                }
            }
        }
        state.counters["deep_overlaps"] = static_cast<double>(deep) / 600.0;
        state.counters["speed_ratio"] = wanted > 0 ? speedSum / wanted : 0;
    }
    state.counters["us_per_frame"] = total / static_cast<double>(frames.size());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p95_us"] = frames[frames.size() * 95 / 100];
    state.counters["ramps"] = static_cast<double>(room.rampCount());
    state.counters["clients"] = static_cast<double>(room.clients.size());
    state.counters["walking"] = moving;
    state.counters["objects"] = static_cast<double>(sr::Scene::current().objects().size());
    state.counters["volumes"] = static_cast<double>(sr::PhysicsWorld::current().volumes().size());
    state.counters["contacts"] = static_cast<double>(sr::PhysicsWorld::current().contactCount());
    // What a frame visits: components with a frame callback, volumes boxed again in the last pass.
    state.counters["frame_callbacks"] = static_cast<double>(sr::Scene::current().frameListSize());
    state.counters["reboxed"] = static_cast<double>(sr::PhysicsWorld::current().lastPass().refreshed);
}
// ramps, clients, walking (0: the game's clients as they are, standing)
BENCHMARK(BM_GameplayFrame)
    ->ArgsProduct({{40}, {0, 10}, {0, 1}})
    ->ArgsProduct({{10, 100, 400}, {0, 10, 25, 50, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
