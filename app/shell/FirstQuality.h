#pragma once
#include <vector>

namespace sr::app {

// The graphics quality level (1 low, 2 medium, 3 high) a first start chooses, from the
// milliseconds the renderer, built at medium, took for its test picture at medium's resolution.
// One reading is the median of the medians of batches of pictures, so one busy moment does not
// decide; a software rasteriser on fewer than four cores draws low unless its pictures are fast
// enough for medium with room to spare.
class FirstQuality {
public:
    static constexpr int kProbeLevel = 2;
    static constexpr int kBatch = 5;  // pictures in a batch
    // The reading from pictures' milliseconds in the order drawn; negative without any.
    static double reading(const std::vector<double>& ms);
    static int choose(double readingMs, int cores, bool software);
};

}  // namespace sr::app
