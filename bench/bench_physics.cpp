// Cost of a physics step: 500 volumes of which 200 move every step, with trigger reports.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Volume.h"

namespace {

// Counts enter, stay and leave reports alike, so a contact that lasts keeps adding to the number.
// It declines the frame callback because only the trigger reports matter here.
class Counter : public sr::Behaviour {
public:
    long reports = 0;
    bool wantsFrame() const override { return false; }
    void onTriggerEnter(sr::Volume&) override { ++reports; }
    void onTriggerStay(sr::Volume&) override { ++reports; }
    void onTriggerLeave(sr::Volume&) override { ++reports; }
};

// The origin is the fixed centre of the object's circle, not its last position; the phase keeps
// the movers from all standing at the same angle.
struct Mover {
    sr::SceneObject* object;
    glm::vec3 origin;
    float phase;
};

// A 100 x 100 m lot: 150 solid props and walls, 150 trigger zones, 100 moving solid bodies and
// 100 moving triggers (carried ghosts, walkers' sensors).
struct Lot {
    std::vector<Mover> movers;
    long reports() const {
        long n = 0;
        for (auto* c : counters) n += c->reports;
        return n;
    }
    // Plain pointers to components attached to scene objects; Lot does not delete them. Each
    // benchmark creates the engine before the Lot, so the Lot goes first at the end.
    std::vector<Counter*> counters;

    Lot() {
        auto place = [&](bool trigger, glm::vec3 size, bool moving) {
            auto* o = sr::SceneObject::create(trigger ? "zone" : "solid");
            glm::vec3 p(sr::Random::range(-50.0f, 50.0f), 0, sr::Random::range(-50.0f, 50.0f));
            o->transform().setPosition(p);
            o->transform().setEulerAngles({0, sr::Random::range(0.0f, 90.0f), 0});
            o->add<sr::Volume>(size, trigger);
            counters.push_back(o->add<Counter>());
            // The phase covers about one full turn in radians, and p is kept as the centre of the
            // later circling.
            if (moving) movers.push_back({o, p, sr::Random::range(0.0f, 6.28f)});
        };
        for (int i = 0; i < 150; ++i) place(false, {sr::Random::range(0.5f, 4.0f), 2, sr::Random::range(0.5f, 4.0f)}, false);
        for (int i = 0; i < 150; ++i) place(true, {3, 2, 3}, false);
        for (int i = 0; i < 100; ++i) place(false, {0.7f, 1.8f, 0.7f}, true);
        for (int i = 0; i < 100; ++i) place(true, {1.5f, 1, 1.5f}, true);
    }
    void move(double t) {
        for (auto& m : movers) {
            // Time serves directly as an angle, one radian per second on a 3 m circle. A step of
            // 0.02 s therefore moves an object about 0.06 m. Computing from the origin each time
            // means rounding errors do not add up.
            float a = static_cast<float>(t) + m.phase;
            m.object->transform().setPosition(m.origin + glm::vec3(std::cos(a) * 3, 0, std::sin(a) * 3));
        }
    }
};

void BM_PhysicsStep500Volumes200Moving(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    Lot lot;
    auto& world = sr::PhysicsWorld::current();
    double t = 0;
    for (auto _ : state) {
        t += 0.02;
        // The move comes before the step so that the step works on the new positions; its cost is
        // part of the measured time.
        lot.move(t);
        world.step();
    }
    state.counters["volumes"] = static_cast<double>(world.volumes().size());
    state.counters["contacts"] = static_cast<double>(world.contactCount());
    // The Lot is new for each run of this function, so the total belongs to these iterations alone
    // and the division gives the average per step.
    state.counters["reports/step"] = static_cast<double>(lot.reports()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep500Volumes200Moving)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Raycast500Volumes(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    Lot lot;
    auto& world = sr::PhysicsWorld::current();
    sr::RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        // Each ray turns 0.1 radians further than the last, about 63 rays to a full circle, so the
        // result averages over many directions instead of one lucky or crowded line.
        float a = static_cast<float>(i++) * 0.1f;
        benchmark::DoNotOptimize(world.raycast({0, 1, 0}, {std::cos(a), 0, std::sin(a)}, 60, hit));
    }
}
BENCHMARK(BM_Raycast500Volumes)->Unit(benchmark::kMicrosecond);

void BM_MoveCapsule500Volumes(benchmark::State& state) {
    sr::Log::setStderr(false);
    sr::Engine engine;
    Lot lot;
    auto& world = sr::PhysicsWorld::current();
    glm::vec3 p(0, 0, 0);
    int i = 0;
    for (auto _ : state) {
        float a = static_cast<float>(i++) * 0.01f;
        // The result is the start of the next call, so the capsule wanders through the lot. With
        // 0.07 m a call and a turn of 0.01 radians, an unhindered path is a circle of about 7 m
        // radius, closed after some 628 calls.
        p = world.moveCapsule(p, 0.35f, 1.8f, glm::vec3(std::cos(a), 0, std::sin(a)) * 0.07f);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MoveCapsule500Volumes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
