#include "shell/FirstQuality.h"

#include <algorithm>
#include <cmath>

namespace sr::app {
namespace {
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
}  // namespace

double FirstQuality::reading(const std::vector<double>& ms) {
    std::vector<double> batches;
    for (std::size_t i = 0; i < ms.size(); i += kBatch) {
        std::vector<double> b;
        for (std::size_t j = i; j < std::min(ms.size(), i + kBatch); ++j)
            if (std::isfinite(ms[j]) && ms[j] >= 0) b.push_back(ms[j]);
        if (!b.empty()) batches.push_back(median(std::move(b)));
    }
    return batches.empty() ? -1.0 : median(std::move(batches));
}

int FirstQuality::choose(double readingMs, int cores, bool software) {
    if (!(readingMs >= 0)) return kProbeLevel;  // no reading: the middle way
    // Read off the software rasteriser: 8-12 ms for the picture on 15 cores (quiet to busy),
    // where medium draws the busiest showroom at 30-60 frames a second and high does not keep
    // 60, and 11-32 ms on 2 cores, where medium's frame p95 is 30-35 ms and only low keeps 30.
    // A graphics card takes about 1 ms.
    if (readingMs <= 4.5) return 3;
    if (software && cores < 4) return readingMs <= 7.0 ? 2 : 1;
    return readingMs <= 14.0 ? 2 : 1;
}

}  // namespace sr::app
