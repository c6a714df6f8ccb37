#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "shell/FrameStages.h"

namespace sr::app {

// Frame times and memory of a run, for --stats.
class RunStats {
public:
    static std::chrono::steady_clock::time_point processStart();
    void frame(double seconds) { frames_.push_back(seconds); }
    void restartFrames() {
        frames_.clear();
        triangles_.clear();
        stages_.clear();
    }
    // What the frame drew, where the front end counts it.
    void drawn(long triangles) { triangles_.push_back(triangles); }
    void firstFrameDone();
    void firstPresented();
    std::string report() const;
    FrameStages& stages() { return stages_; }

private:
    std::vector<double> frames_;
    std::vector<long> triangles_;
    FrameStages stages_;
    double toFirstFrame_ = -1, toFirstPresent_ = -1;
};

}  // namespace sr::app
