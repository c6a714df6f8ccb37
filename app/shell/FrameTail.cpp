/*
 * Closes each frame: frameTime() records its cost, and runEnds() moves the bot or the script on
 * and then says whether the run is over. The bot is told to finish whichever way the run ends.
 */
#include "shell/FrameTail.h"

#include <cstdio>

#include "autoplay/AutoplaySession.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "script/EventFeed.h"
#include "script/ScriptRunner.h"
#include "shell/Stats.h"
#include "shell/StopSignal.h"

namespace sr::app {

FrameTail::FrameTail(const ProgramOptions& options, ScriptRunner* script, RunStats& stats, GameHooks hooks)
    : options_(options), script_(script), stats_(stats), world_(hooks) {
    // The callback keeps `this`, so the FrameTail must stay where it was built.
    world_.measureRestarter = [this] { stats_.restartFrames(); };
    if (options.autoplay) autoplay_ = std::make_unique<AutoplaySession>(options, std::move(hooks), stdout);
}

FrameTail::~FrameTail() = default;

void FrameTail::frameTime(double seconds) {
    noteSaveNotice(Time::realtime());
    // Only --stats reads the frame times; a day-long run would otherwise keep millions of them.
    if (options_.stats) stats_.frame(seconds);
    if (first_) {
        stats_.firstFrameDone();
        first_ = false;
    }
}

std::optional<int> FrameTail::runEnds() {
    std::optional<int> status = ends();
    if (status && autoplay_) autoplay_->finish();
    return status;
}

std::optional<int> FrameTail::ends() {
    // A stop signal comes first, so no further bot or script step runs after it.
    if (StopSignal::received()) return StopSignal::exitStatus();
    if (autoplay_)
        if (auto broken = autoplay_->frame()) return broken;
    // With a script, --seconds is not looked at here: the script decides the length. Without one,
    // a negative length means no limit, and the 1e-9 absorbs rounding in the summed frame times.
    if (script_) {
        auto status = script_->tick(world_, Time::realtime());
        if (status == ScriptRunner::Status::Failed) {
            std::fprintf(stderr, "%s\n", script_->failure().c_str());
            return 1;
        }
        if (status == ScriptRunner::Status::Finished) return 0;
    } else if (options_.seconds >= 0 && Time::realtime() + 1e-9 >= options_.seconds) {
        return 0;
    }
    if (world_.quitRequested() || Application::quitRequested()) return 0;
    return std::nullopt;
}

}  // namespace sr::app
