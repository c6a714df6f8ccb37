// The showroom-shaped workload of the side-by-side comparison on the engine alone: N ramps as a
// solid box with a trigger zone in front, M agents walking on the navigation mesh between random
// spots, each with a body the zones see. Sizes, spacing and walking speed follow the peer
// engine's scene (shared/peer), so the two frame costs compare; one frame is engine.step(1/60).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace {

class EnterCounter : public sr::Behaviour {
public:
    long* enters = nullptr;
    void onTriggerEnter(sr::Volume&) override { ++*enters; }
};

struct Workload {
    sr::Engine engine;
    std::vector<sr::NavAgent*> agents;
    std::mt19937 rng{7};
    float width, depth;
    long enters = 0;

    Workload(int ramps, int walkers) {
        width = 40.0f + static_cast<float>(ramps / 40) * 10.0f;
        depth = 30.0f + static_cast<float>(ramps / 40) * 8.0f;
        auto* floor = sr::SceneObject::create("Floor");
        floor->transform().setPosition({width * 0.5f, -0.1f, depth * 0.5f});
        floor->add<sr::NavSurface>(glm::vec3(width, 0.2f, depth));
        const int perRow = static_cast<int>(width / 4.5f);
        for (int r = 0; r < ramps; ++r) {
            const glm::vec3 at(2.0f + static_cast<float>(r % perRow) * 4.5f, 0, 2.0f + static_cast<float>(r / perRow) * 5.5f);
            auto* ramp = sr::SceneObject::create("Ramp");
            ramp->transform().setPosition(at);
            // The peer's clients walk through its ramps: the box does not carve the floor here either.
            ramp->add<sr::Volume>(glm::vec3(3.0f, 0.6f, 5.0f))->navObstacle = false;
            auto* zone = sr::SceneObject::create("Zone");
            zone->transform().setPosition(at);
            zone->add<sr::Volume>(glm::vec3(5.0f, 2.0f, 7.0f), true);
            zone->add<EnterCounter>()->enters = &enters;
        }
        sr::NavMesh::current().rebuild();
        for (int a = 0; a < walkers; ++a) {
            auto* body = sr::SceneObject::create("Client");
            body->transform().setPosition(randomSpot());
            body->add<sr::Volume>(glm::vec3(0.7f, 1.8f, 0.7f), false, glm::vec3(0, 0.9f, 0));
            auto* agent = body->add<sr::NavAgent>();
            agent->speed = 1.4f;
            agents.push_back(agent);
        }
    }
    glm::vec3 randomSpot() {
        std::uniform_real_distribution<float> x(1, width - 1), z(1, depth - 1);
        return {x(rng), 0, z(rng)};
    }
    // As the peer's clients do: a new random spot whenever the last one is reached.
    void retarget() {
        for (sr::NavAgent* a : agents)
            if (!a->pathPending() && !a->hasPath())
                for (int tries = 0; tries < 4 && !a->setDestination(randomSpot()); ++tries) {
                }
    }
    void frame() {
        retarget();
        engine.step(1.0 / 60);
    }
};

void BM_ShowroomWorkload(benchmark::State& state) {
    sr::Log::setStderr(false);
    Workload w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) w.frame();  // past the first path searches
    std::vector<double> frames;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.frame();
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    const double total = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    std::sort(frames.begin(), frames.end());
    int walking = 0;
    for (auto* a : w.agents) walking += a->hasPath() ? 1 : 0;
    state.counters["us_per_frame"] = total / static_cast<double>(frames.size());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p95_us"] = frames[frames.size() * 95 / 100];
    state.counters["walking"] = walking;
    state.counters["enters"] = static_cast<double>(w.enters);
    state.counters["contacts"] = static_cast<double>(sr::PhysicsWorld::current().contactCount());
}
// Every size tools/peer-ratio.sh compares with the peer: its default sizes and the --scaling grid.
BENCHMARK(BM_ShowroomWorkload)
    ->Args({40, 0})
    ->Args({40, 10})
    ->ArgsProduct({{10, 100, 400}, {0, 10, 25, 50, 100}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

}  // namespace

BENCHMARK_MAIN();
