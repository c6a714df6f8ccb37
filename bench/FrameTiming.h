#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

// Frame timing shared by the gameplay benchmarks: processor time, so that other load on the
// shared machine counts less than it would in wall time.
inline double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Sorts the sampled seconds and reports their median and 95th percentile in microseconds.
inline void reportFrames(benchmark::State& state, std::vector<double>& seconds) {
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p95_us"] = seconds[seconds.size() * 95 / 100] * 1e6;
}

// One fixed 1/60 s step of `engine` per iteration; reports them as reportFrames does.
inline void timeFrames(benchmark::State& state, sr::Engine& engine) {
    std::vector<double> frames;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        engine.step(1.0 / 60);
        frames.push_back(cpuSeconds() - t0);
    }
    reportFrames(state, frames);
}
