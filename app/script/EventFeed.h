#pragma once
#include <string>
#include <vector>

namespace sr::app {

// One thing that happened, for the state dump: a sound, a haptic cue, an opened address,
// an ad shown, a notice about the save (log lines come from the log itself).
struct FeedEvent {
    double realtime;
    std::string kind;
    std::string what;
};

void collectFeedEvents(std::vector<FeedEvent>& out);

// Called once a frame: remembers each new notice about the save, at the time it first showed.
void noteSaveNotice(double realtime);

}  // namespace sr::app
