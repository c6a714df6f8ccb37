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
    void frame(double seconds);
    void restartFrames();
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
    // Processor seconds of this thread and of all the process's threads when the counted frames
    // began and at the last of them: what the frames cost whatever else runs on the machine.
    struct Cpu {
        double thread = 0, process = 0;
    };
    static Cpu cpuNow();
    Cpu cpuFrom_ = cpuNow(), cpuTo_ = cpuFrom_;
};

}  // namespace sr::app
