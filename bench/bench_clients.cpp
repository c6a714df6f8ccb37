// Headless gameplay frames with walking clients: N placed ramps with vehicles and M clients,
// each on its own ramp. Once a client has made its offer and left, the offer is rejected, which
// sends the next client to that ramp at once, so M clients keep coming and going (walking in,
// looking, walking out) for the whole measurement. The ramps are built directly on a ground in front of the lot
// (the scene's paced rebuild would take minutes for 400).
//   bench_clients --benchmark_filter='/40/10'    compare: run-peer.sh headless 40 10
//   bench_clients --benchmark_filter='/400/100'  compare: run-peer.sh headless 400 100
//   bench_clients --benchmark_filter='/0/'        the same ramps without clients, for what walking adds
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/fps/FirstPersonWalker.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/store/StoredSettings.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/State/StoredRamp.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr float kSpacing = 6.0f;  // turntables apart, client spots free between them

struct Run {
    std::unique_ptr<sr::StoredSettings> store = sr::StoredSettings::inMemory();
    std::unique_ptr<sr::Engine> engine;
    std::vector<sr::Ref<RampHandler>> served;  // the ramps that have clients

    Run(int ramps, int clients) {
        sr::Log::setStderr(false);
        sr::Display::setDrawsScene(false);  // headless, as the runner is: nothing draws
        sr::Application::setReachabilityOverride(sr::Reachability::ViaLocalAreaNetwork);
        sr::StoredSettings::setCurrent(store.get());
        store->setInt("SHOWROOM_PurchasedId", 1);
        store->setInt("CanShowRoomOpen", 1);
        engine = std::make_unique<sr::Engine>();
        game::registerGameScenes(*engine);
        game::startRun(*engine, "GamePlay");
        engine->step(1.0 / 60);

        GameManager& gm = *GameManager::Instance;
        // The kerbs would wall the lot off from the ground in front of it.
        for (const char* kerb : {"KerbFront", "KerbLeft", "KerbRight"})
            if (sr::SceneObject* k = sr::Scene::current().find(kerb)) k->setActive(false);
        const int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(ramps)))));
        const int rows = (ramps + perRow - 1) / perRow;
        const float width = kSpacing * static_cast<float>(perRow) + 8.0f;
        const float depth = kSpacing * static_cast<float>(rows) + 6.0f;
        sr::SceneObject* ground = sr::SceneObject::create("BenchGround");
        ground->transform().setPosition({0, -0.1f, -13.0f - depth * 0.5f});
        ground->add<sr::NavSurface>(glm::vec3(width, 0.2f, depth + 2.0f));

        for (int i = 0; i < ramps; ++i) {
            const float x = (static_cast<float>(i % perRow) - static_cast<float>(perRow - 1) * 0.5f) * kSpacing;
            const float z = -17.0f - kSpacing * static_cast<float>(i / perRow);
            store->setFloat(StoredRamp::Key("SalePrice", i), 5000.0f + static_cast<float>(i));
            store->setInt(StoredRamp::Key("CurrentRampVeicle", i), i % 13);
            sr::SceneObject* r = gm.rampPrefab.instantiate(glm::vec3(x, 0, z), gm.RampPos->transform().rotation());
            r->setName(StoredRamp::Key("Ramp", i));
            r->get<RampHandler>()->RampID = i;
        }
        store->setInt("RampNumber", ramps);
        engine->step(1.0 / 60);
        sr::NavMesh::current().ensureBuilt();
        engine->run(0.5);  // the ramps restore their vehicles and labels

        const int stride = std::max(1, ramps / std::max(1, clients));
        for (int k = 0; k < clients; ++k) {
            RampHandler* r = sr::Scene::current().find(StoredRamp::Key("Ramp", (k * stride) % ramps))->get<RampHandler>();
            gm.currentRamp = r->object();
            gm.SetClientStatus();
            served.emplace_back(r);
        }
    }
    ~Run() {
        engine.reset();
        sr::StoredSettings::setCurrent(nullptr);
    }
    // Once a client has left, the player turns its offer down: the next client comes to that
    // ramp at once. So each served ramp has one client at a time, as in play.
    void rejectOffers() {
        GameManager& gm = *GameManager::Instance;
        std::vector<const RampHandler*> busy;
        for (ClientController* c : sr::Scene::current().findComponents<ClientController>()) busy.push_back(c->currentClientRamp.get());
        for (auto& ref : served) {
            RampHandler* r = ref.get();
            if (!r || store->getFloat(StoredRamp::Key("OfferPrice", r->RampID), 0.0f) <= 0) continue;
            if (std::find(busy.begin(), busy.end(), r) != busy.end()) continue;
            gm.currentRamp = r->object();
            gm.Reject_ClientOffer();
        }
    }
    std::size_t walking() const {
        std::size_t n = 0;
        for (ClientController* c : sr::Scene::current().findComponents<ClientController>()) n += c->currentDestinationNumber != 2;
        return n;
    }
};

void BM_FrameWithWalkingClients(benchmark::State& state) {
    const int ramps = static_cast<int>(state.range(0));
    const int clients = static_cast<int>(state.range(1));
    constexpr int kFrames = 3600;
    std::vector<double> cpu;
    double wall = 0, walkers = 0, present = 0;
    for (auto _ : state) {
        Run run(ramps, clients);
        run.engine->run(10.0);  // under way
        cpu.clear();
        wall = 0;
        for (int f = 0; f < kFrames; ++f) {
            const auto w0 = std::chrono::steady_clock::now();
            const double t0 = cpuSeconds();
            run.engine->step(1.0 / 60);
            cpu.push_back(cpuSeconds() - t0);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
            if (f % 30 == 0) run.rejectOffers();  // twice a second keeps the benchmark's own share small
            if (f % 60 == 0) {
                walkers += static_cast<double>(run.walking());
                present += static_cast<double>(sr::Scene::current().findComponents<ClientController>().size());
            }
        }
    }
    std::sort(cpu.begin(), cpu.end());
    const double samples = kFrames / 60.0;
    state.counters["mean_wall_us"] = wall / kFrames * 1e6;
    double cpuSum = 0;
    for (double c : cpu) cpuSum += c;
    state.counters["mean_cpu_us"] = cpuSum / static_cast<double>(cpu.size()) * 1e6;
    state.counters["median_cpu_us"] = cpu[cpu.size() / 2] * 1e6;
    state.counters["p95_cpu_us"] = cpu[cpu.size() * 95 / 100] * 1e6;
    state.counters["clients"] = present / samples;
    state.counters["walking"] = walkers / samples;
}
BENCHMARK(BM_FrameWithWalkingClients)->Args({40, 10})->Args({400, 100})->Args({40, 0})->Args({400, 0})->Unit(benchmark::kMicrosecond)->Iterations(1);

// The cost of carrying the ghost ramp: frames with the ghost shown against quiet frames of the
// same scene (40 ramps, no clients), in alternating blocks so that the machine's noise falls on
// both alike.
void BM_FrameCarryingTheGhost(benchmark::State& state) {
    std::vector<double> quiet, carried;
    for (auto _ : state) {
        Run run(40, 0);
        GameManager& gm = *GameManager::Instance;
        if (auto* walker = gm.fpsPlayer->get<sr::FirstPersonWalker>()) walker->placeAt({0, 0, -6});
        run.engine->run(1.0);
        for (int block = 0; block < 12; ++block) {
            const bool carrying = block % 2 == 1;
            if (carrying) {
                gm.Show_HandRamp();
            } else {
                gm.Hide_HandRamp();
            }
            run.engine->run(0.1);
            for (int f = 0; f < 300; ++f) {
                const double t0 = cpuSeconds();
                run.engine->step(1.0 / 60);
                (carrying ? carried : quiet).push_back(cpuSeconds() - t0);
            }
        }
    }
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2] * 1e6;
    };
    const double q = median(quiet), c = median(carried);
    state.counters["quiet_median_us"] = q;
    state.counters["carried_median_us"] = c;
    state.counters["added_us"] = c - q;
}
BENCHMARK(BM_FrameCarryingTheGhost)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
