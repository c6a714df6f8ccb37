#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayInvariants.h"
#include "autoplay/AutoplayReport.h"
#include "script/GameHooks.h"
#include "shell/Options.h"

namespace sr::app {

// One autoplay run: the bot plays, the invariants are checked and the figures counted after
// every frame, and the report lines go out as they fall due.
class AutoplaySession {
public:
    // lines: where the hour lines and the summary go (nullptr: nowhere, as in the demo).
    AutoplaySession(const ProgramOptions& options, GameHooks hooks, std::FILE* lines);

    // After each frame: nullopt while the run goes on; 1 when an invariant broke (said on
    // stderr with the frame number and the seed).
    std::optional<int> frame();
    // The summary; once, at the end of the run.
    void finish();

    const AutoplayFigures& figures() const { return figures_; }
    const AutoplayBot& bot() const { return bot_; }
    std::int64_t frames() const { return frames_; }

private:
    void observe();
    void readLog();

    std::uint64_t seed_;
    AutoplayBot bot_;
    AutoplayInvariants invariants_;
    AutoplayReport report_;
    GameHooks hooks_;
    AutoplayFigures figures_;
    std::int64_t frames_ = 0;
    double started_ = -1;
    std::map<int, float> salePrices_;  // by ramp number, for the ramps the scene has built
    std::int64_t summarisedId_ = -1;  // the last ledger row the figures have summarised
    bool onWin_ = false;
    std::size_t adRecords_ = 0;
    std::size_t logRead_ = 0;
    std::set<std::string> unreachable_;
    double nextTrim_ = 60;
    bool finished_ = false;
};

}  // namespace sr::app
