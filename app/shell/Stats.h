#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace sr::app {

// Frame times and memory of a run, for --stats.
class RunStats {
public:
    static std::chrono::steady_clock::time_point processStart();
    void frame(double seconds) { frames_.push_back(seconds); }
    void restartFrames() { frames_.clear(); }
    void firstFrameDone();
    void firstPresented();
    std::string report() const;

private:
    std::vector<double> frames_;
    double toFirstFrame_ = -1, toFirstPresent_ = -1;
};

}  // namespace sr::app
