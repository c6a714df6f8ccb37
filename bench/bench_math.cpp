// The game's own transcendental functions against the C library's, per call, over angles and
// values of the sizes the game uses (the argument chooses the function; 0/1 ours/the library).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/PortableMath.h"

namespace {

using sr::PortableMath;

// Spaces 4096 values evenly from lo up to, but not including, hi. For -1 to 1 the step is 2/4096,
// so the last value is about 0.9995 and acos is never given exactly 1.
std::vector<float> inputs(float lo, float hi) {
    std::vector<float> v(4096);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = lo + (hi - lo) * static_cast<float>(i) / 4096.0f;
    return v;
}

// F is a template parameter so each lambda can be inlined, rather than adding an indirect call to
// both sides of the comparison. The inputs are built before the timed loop.
template <class F>
void run(benchmark::State& state, float lo, float hi, F f) {
    const auto in = inputs(lo, hi);
    for (auto _ : state)
        for (float x : in) benchmark::DoNotOptimize(f(x));
    // One iteration sweeps all 4096 inputs, so the reported time is per sweep; the items rate is
    // what gives calls per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(in.size()));
}

void BM_Sin(benchmark::State& s) {
    if (s.range(0) == 0) run(s, -7, 7, [](float x) { return PortableMath::sin(x); });
    else run(s, -7, 7, [](float x) { return std::sin(x); });
}
void BM_Atan2(benchmark::State& s) {
    if (s.range(0) == 0) run(s, -3, 3, [](float x) { return PortableMath::atan2(x, 0.7f); });
    else run(s, -3, 3, [](float x) { return std::atan2(x, 0.7f); });
}
void BM_Acos(benchmark::State& s) {
    if (s.range(0) == 0) run(s, -1, 1, [](float x) { return PortableMath::acos(x); });
    else run(s, -1, 1, [](float x) { return std::acos(x); });
}
void BM_Exp(benchmark::State& s) {
    if (s.range(0) == 0) run(s, -10, 10, [](float x) { return PortableMath::exp(x); });
    else run(s, -10, 10, [](float x) { return std::exp(x); });
}
// The base starts at 0 because a negative base with the fractional exponent 2.5 would give NaN.
void BM_Pow(benchmark::State& s) {
    if (s.range(0) == 0) run(s, 0, 5, [](float x) { return PortableMath::pow(x, 2.5f); });
    else run(s, 0, 5, [](float x) { return std::pow(x, 2.5f); });
}
BENCHMARK(BM_Sin)->Arg(0)->Arg(1);
BENCHMARK(BM_Atan2)->Arg(0)->Arg(1);
BENCHMARK(BM_Acos)->Arg(0)->Arg(1);
BENCHMARK(BM_Exp)->Arg(0)->Arg(1);
BENCHMARK(BM_Pow)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
