/*
 * Collects frame times, triangle counts and processor clock readings during a run and turns them
 * into a text report. Frames append samples as they finish, restartFrames() drops them to begin a
 * new measurement, and report() sorts copies, so it can be called without disturbing the collected
 * order.
 */
#include "shell/Stats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>

namespace sr::app {
namespace {
// Taken during static initialisation, before main: close enough to the process start.
const auto g_start = std::chrono::steady_clock::now();

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

std::chrono::steady_clock::time_point RunStats::processStart() { return g_start; }

// The thread clock is the calling thread's own, so differences between two readings only mean
// something when both come from the same thread.
RunStats::Cpu RunStats::cpuNow() {
    const auto read = [](clockid_t id) {
        timespec ts{};
        return clock_gettime(id, &ts) == 0 ? static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9 : 0.0;
    };
    return {read(CLOCK_THREAD_CPUTIME_ID), read(CLOCK_PROCESS_CPUTIME_ID)};
}

void RunStats::frame(double seconds) {
    frames_.push_back(seconds);
    // Read after every frame, so work done between the last frame and the report is not counted.
    cpuTo_ = cpuNow();
}

// The two start-up times are kept, as they are measured from process start.
void RunStats::restartFrames() {
    frames_.clear();
    triangles_.clear();
    stages_.clear();
    cpuFrom_ = cpuTo_ = cpuNow();
}
void RunStats::firstFrameDone() {
    if (toFirstFrame_ < 0) toFirstFrame_ = since(g_start);
}
void RunStats::firstPresented() {
    if (toFirstPresent_ < 0) toFirstPresent_ = since(g_start);
}

std::string RunStats::report() const {
    std::vector<double> f = frames_;
    std::sort(f.begin(), f.end());
    // Nearest rank on the sorted times: for 100 frames p95 gives 94.05 + 0.5, cut to index 94.
    auto pct = [&](double p) {
        if (f.empty()) return 0.0;
        auto i = static_cast<std::size_t>(p * static_cast<double>(f.size() - 1) + 0.5);
        return f[std::min(i, f.size() - 1)] * 1e3;
    };
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    char buf[512];
    // The temporary string behind c_str() lives until this call has returned.
    std::snprintf(buf, sizeof buf,
                  "frames: %zu\nframe ms: p50 %.3f  p95 %.3f  p99 %.3f  max %.3f\n"
                  "start to first frame: %.1f ms\n%speak memory: %.1f MB\n",
                  f.size(), pct(0.5), pct(0.95), pct(0.99), pct(1.0), toFirstFrame_ * 1e3,
                  toFirstPresent_ >= 0 ? ("start to first presented frame: " +
                                          std::to_string(static_cast<int>(toFirstPresent_ * 1e3 + 0.5)) + " ms\n")
                                             .c_str()
                                       : "",
                  static_cast<double>(ru.ru_maxrss) / 1024.0);
    std::string out = buf;
    if (!frames_.empty()) {
        const double n = static_cast<double>(frames_.size());
        std::snprintf(buf, sizeof buf, "processor ms a frame: frame thread %.2f  all threads %.2f\n",
                      (cpuTo_.thread - cpuFrom_.thread) * 1e3 / n, (cpuTo_.process - cpuFrom_.process) * 1e3 / n);
        out += buf;
    }
    if (!triangles_.empty()) {
        std::vector<long> t = triangles_;
        std::sort(t.begin(), t.end());
        // With an even count this is the upper of the two middle values.
        out += "triangles drawn: median " + std::to_string(t[t.size() / 2]) + "  max " + std::to_string(t.back()) + "\n";
    }
    return out + stages_.table();
}

}  // namespace sr::app
