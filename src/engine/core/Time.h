#pragma once

namespace sr {

// Clocks of the running engine. Game time advances by real time x time scale; real time
// always advances. Tests step the engine with fixed frame times, so every clock is exact.
class Time {
public:
    static constexpr double kFixedStep = 0.02;  // physics step, in game time

    static double time() { return s_.time; }                  // game time since start
    static double realtime() { return s_.realtime; }          // unscaled time since start
    static double deltaTime() { return s_.delta; }            // game time of this frame
    static double unscaledDeltaTime() { return s_.unscaledDelta; }
    static double smoothDeltaTime() { return s_.smoothDelta; }
    static double fixedDeltaTime() { return kFixedStep; }
    static double fixedTime() { return s_.fixedTime; }
    static long frameCount() { return s_.frames; }
    static double timeScale() { return s_.scale; }
    static void setTimeScale(double scale) { s_.scale = scale < 0 ? 0 : scale; }

    // Engine side.
    static void reset();
    static void advance(double realDt);
    static void advanceFixed() { s_.fixedTime += kFixedStep; }

private:
    struct State {
        double time = 0, realtime = 0, delta = 0, unscaledDelta = 0, smoothDelta = 1.0 / 60, fixedTime = 0;
        double scale = 1;
        long frames = 0;
    };
    static State s_;
};

}  // namespace sr
