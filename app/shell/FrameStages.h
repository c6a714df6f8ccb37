#pragma once
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace sr::app {

// Where a window frame's time goes on the thread that prepares it, for --stats: each stage's
// milliseconds per frame, with p50, p95 and the mean over the measured frames. The stages are
// laps of one clock, so they add up to the frame (what the stages do not name lands in the
// stage that ends after it).
class FrameStages {
public:
    enum Stage {
        Step,         // the engine's frame
        Collect,      // the renderer gathering shapes and lights
        Shadows,      // the sun's shadow pictures
        Opaque,       // submitting the opaque pass
        Rest3D,       // sky, transparent shapes and sprites
        UiLayout,     // the interface laid out and its triangles made
        ShadingWait,  // the 3D view scaled up: waits for the shading threads to finish it
        UiSubmit,     // the interface drawn
        Finish,       // the frame's last wait for the driver
        kCount
    };
    // The run's stages while a run measures them, otherwise null (laps are then free).
    static FrameStages* current();
    static void setCurrent(FrameStages* stages);
    static void lapCurrent(Stage s) {
        if (FrameStages* f = current()) f->lap(s);
    }

    void beginFrame();
    void lap(Stage s);
    void endFrame();
    void clear() { frames_.clear(); }
    bool empty() const { return frames_.empty(); }
    // One line a stage: name, p50, p95, mean (ms).
    std::string table() const;

private:
    using Clock = std::chrono::steady_clock;
    std::array<double, kCount> open_{};
    Clock::time_point last_{};
    bool running_ = false;
    std::vector<std::array<float, kCount>> frames_;
};

}  // namespace sr::app
