/*
 * Splits each frame's time into stages and prints their spread. beginFrame() starts the clock,
 * each lap() charges the time since the previous lap to the stage just finished, and endFrame()
 * stores the totals in milliseconds. Time after the last lap is not counted, and laps outside a
 * begun frame do nothing.
 */
#include "shell/FrameStages.h"

#include <algorithm>
#include <cstdio>

namespace sr::app {
namespace {
// Not owned: whoever sets it must set null before the object goes away.
FrameStages* g_current = nullptr;
// Indexed by Stage, so the order must match the enum.
const char* const kNames[FrameStages::kCount] = {"engine step",   "collect",          "shadows",
                                                 "opaque submit", "sky+transparent",  "ui layout",
                                                 "shading wait",  "ui submit",        "finish"};
}  // namespace

FrameStages* FrameStages::current() { return g_current; }
void FrameStages::setCurrent(FrameStages* stages) { g_current = stages; }

void FrameStages::beginFrame() {
    open_.fill(0);
    last_ = Clock::now();
    running_ = true;
}

void FrameStages::lap(Stage s) {
    if (!running_) return;
    const auto now = Clock::now();
    // Added, not assigned, so a stage may be lapped several times in a frame.
    open_[s] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

void FrameStages::endFrame() {
    if (!running_) return;
    std::array<float, kCount> f{};
    for (int i = 0; i < kCount; ++i) f[i] = static_cast<float>(open_[i] * 1e3);
    frames_.push_back(f);
    running_ = false;
}

std::string FrameStages::table() const {
    if (frames_.empty()) return {};
    std::string out = "stage ms (frame thread)   p50     p95    mean\n";
    std::vector<float> v(frames_.size());
    double total = 0;
    for (int s = 0; s < kCount; ++s) {
        double sum = 0;
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            v[i] = frames_[i][s];
            sum += v[i];
        }
        std::sort(v.begin(), v.end());
        // Nearest rank in the sorted values: with 10 frames p50 is index 0.5 * 9 + 0.5 = 5 and p95
        // is index 9, cut down from 9.05.
        const auto at = [&](double p) { return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))]; };
        const double mean = sum / static_cast<double>(v.size());
        total += mean;
        char line[96];
        std::snprintf(line, sizeof line, "  %-22s %6.2f  %6.2f  %6.2f\n", kNames[s], at(0.5), at(0.95), mean);
        out += line;
    }
    char line[96];
    std::snprintf(line, sizeof line, "  %-22s %6s  %6s  %6.2f\n", "sum of means", "", "", total);
    return out + line;
}

}  // namespace sr::app
