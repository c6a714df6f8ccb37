// Cost of the navigation mesh build, of the body's mesh redone after a marking solid moved, and
// of a crowd update with 100 walking agents.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Volume.h"

namespace {

// A 40 x 40 m floor with 30 solid boxes on it.
void makeFloor() {
    auto* floor = sr::SceneObject::create("floor");
    // Half of the 0.2 height is 0.1, so the floor's top lies at y = 0, where the props stand and
    // the random points are drawn.
    floor->transform().setPosition({0, -0.1f, 0});
    floor->add<sr::NavSurface>(glm::vec3(40, 0.2f, 40));
    for (int i = 0; i < 30; ++i) {
        auto* o = sr::SceneObject::create("prop");
        // Centres stay within 17 m of the middle: a 3 x 3 box turned 45 degrees reaches about 2.1
        // m further, to 19.1, still inside the floor's edge at 20. Props may overlap, as nothing
        // compares their positions.
        o->transform().setPosition({sr::Random::range(-17.0f, 17.0f), 0.75f, sr::Random::range(-17.0f, 17.0f)});
        o->transform().setEulerAngles({0, sr::Random::range(0.0f, 90.0f), 0});
        o->add<sr::Volume>(glm::vec3(sr::Random::range(1.0f, 3.0f), 1.5f, sr::Random::range(0.4f, 3.0f)));
    }
}

// The point may fall inside a prop, so callers test the result of samplePosition or setDestination
// and draw again on failure.
glm::vec3 randomPoint() { return {sr::Random::range(-19.0f, 19.0f), 0, sr::Random::range(-19.0f, 19.0f)}; }

void BM_NavMeshBuild40x40With30Boxes(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    makeFloor();
    auto& mesh = sr::NavMesh::current();
    for (auto _ : state) benchmark::DoNotOptimize(mesh.rebuild());
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_NavMeshBuild40x40With30Boxes)->Unit(benchmark::kMillisecond);

// 8 marking boxes (cars' shells) on the same floor; each round one of them turns, a frame passes
// and the body's first query redoes its mesh from the kept floor.
void BM_BodyMeshAfterAMarkTurns(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    makeFloor();
    std::vector<sr::SceneObject*> cars;
    for (int i = 0; i < 8; ++i) {
        auto* o = sr::SceneObject::create("car");
        o->transform().setPosition({sr::Random::range(-17.0f, 17.0f), 0.8f, sr::Random::range(-17.0f, 17.0f)});
        auto* v = o->add<sr::Volume>(glm::vec3(1.8f, 1.3f, 4.6f));
        v->navObstacle = false;
        v->navMark = true;
        cars.push_back(o);
    }
    auto& mesh = sr::NavMesh::current();
    // The full build is done before the loop, so its cost stays out of the measured rounds.
    mesh.rebuild();
    glm::vec3 p;
    std::size_t turn = 0;
    float angle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The angle keeps growing while the cars take turns: car 0 is set to 7 degrees, car 1 to
        // 14, and car 0 next to 63, so each round gives one car a new heading.
        angle += 7.0f;
        cars[turn++ % cars.size()]->transform().setEulerAngles({0, angle, 0});
        // The frame is stepped while the timer is paused; only the query below is measured.
        engine.step(1.0 / 60);
        state.ResumeTiming();
        benchmark::DoNotOptimize(mesh.samplePosition({0, 0, 0}, 2.0f, p, sr::NavMesh::Walker::Body));
    }
}
BENCHMARK(BM_BodyMeshAfterAMarkTurns)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate100Agents(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    makeFloor();
    auto& mesh = sr::NavMesh::current();
    mesh.rebuild();
    std::vector<sr::NavAgent*> agents;
    // Rejected points are drawn again, so the loop ends with exactly 100 agents, each placed at
    // the position samplePosition wrote to p.
    while (agents.size() < 100) {
        glm::vec3 p;
        if (!mesh.samplePosition(randomPoint(), 1.0f, p)) continue;
        auto* o = sr::SceneObject::create("agent");
        o->transform().setPosition(p);
        agents.push_back(o->add<sr::NavAgent>());
    }
    // Gives a new destination only to agents with neither a path nor a pending search, retrying
    // until one is accepted. The inner loop has no limit, so it relies on some reachable point
    // existing.
    auto retarget = [&] {
        for (auto* a : agents)
            if (!a->pathPending() && !a->hasPath())
                while (!a->setDestination(randomPoint())) {
                }
    };
    retarget();
    for (int i = 0; i < 60; ++i) mesh.update(1.0f / 60);  // past the first path searches
    long frames = 0;
    for (auto _ : state) {
        // Calls the mesh's own update instead of stepping the engine, which keeps the rest of a
        // frame out of the figure.
        mesh.update(1.0f / 60);
        // Every 30 updates is half a second of simulated time. An agent that arrives in between
        // stays idle until then, so the walking counter can end below 100.
        if (++frames % 30 == 0) {
            state.PauseTiming();
            retarget();
            state.ResumeTiming();
        }
    }
    int walking = 0;
    for (auto* a : agents) walking += a->hasPath() ? 1 : 0;
    state.counters["agents"] = static_cast<double>(mesh.agentCount());
    state.counters["walking"] = walking;
}
BENCHMARK(BM_CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
