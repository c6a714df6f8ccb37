#pragma once
#include <memory>
#include <optional>

#include "script/EngineScriptWorld.h"
#include "script/GameHooks.h"
#include "shell/Options.h"

namespace sr::app {

class ScriptRunner;
class RunStats;
class AutoplaySession;

// What both front ends do after each frame: count its time, run the play script's next
// commands (or, with --autoplay, the player bot) and decide whether the run is over (the
// script ended or failed, an autoplay invariant broke, the run's seconds are up, the game or
// the script asked to quit).
class FrameTail {
public:
    FrameTail(const ProgramOptions& options, ScriptRunner* script, RunStats& stats, GameHooks hooks);
    ~FrameTail();

    // The world the script acts on; a front end may add what it alone offers (screenshots).
    EngineScriptWorld& world() { return world_; }

    // The frame's own cost in seconds, without waiting for the display.
    void frameTime(double seconds);
    // Once the frame is out: nullopt while the run goes on, otherwise the exit status.
    std::optional<int> runEnds();

private:
    std::optional<int> ends();

    const ProgramOptions& options_;
    ScriptRunner* script_;
    RunStats& stats_;
    EngineScriptWorld world_;
    std::unique_ptr<AutoplaySession> autoplay_;
    bool first_ = true;
};

}  // namespace sr::app
