#pragma once
#include <cstdint>
#include <queue>
#include <vector>

#include "engine/core/Routine.h"

namespace sr {

class Behaviour;

// Owns the started routines and wakes them. Waiting routines sit in timer queues (one per
// clock) and a next-frame list, so a frame touches only the routines that are due.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler& current();

    RoutineHandle start(Behaviour* owner, Routine routine);
    void stop(RoutineHandle h);
    bool running(RoutineHandle h) const;

    // Resumes every routine whose wait is over (waits begun during this call wait for the next).
    void resumeDue(double realNow, double gameNow);

    // Called from a wait inside a running routine.
    void suspendCurrent(WaitAwaiter::Kind kind, double seconds, co::coroutine_handle<> leaf);
    // Called when an awaited routine ends after it once waited: its awaiter goes on next.
    void continueWith(co::coroutine_handle<> awaiting);

    std::size_t liveCount() const { return live_; }
    std::size_t waitingCount() const { return realQueue_.size() + gameQueue_.size() + nextFrame_.size(); }

private:
    struct State {
        std::uint32_t generation = 0;  // odd while alive
        Routine::Handle top;
        co::coroutine_handle<> leaf;   // where to resume
        Behaviour* owner = nullptr;
        bool running = false;           // on the call stack right now
        bool stopRequested = false;
        bool done = false;
        bool handedBack = false;        // the leaf ended and named its awaiter as the new leaf
    };
    struct Entry {
        double wake;
        std::uint64_t seq;
        std::uint32_t id, generation;
        bool operator>(const Entry& o) const { return wake != o.wake ? wake > o.wake : seq > o.seq; }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    void resume(std::uint32_t id, std::uint32_t generation);
    void finish(std::uint32_t id);  // frees a routine that ended or was stopped

    std::vector<State> states_;
    std::vector<std::uint32_t> free_;
    Queue realQueue_, gameQueue_;
    std::vector<Entry> nextFrame_, due_;
    std::uint64_t seq_ = 0;
    std::size_t live_ = 0;
    std::uint32_t currentId_ = UINT32_MAX;
};

}  // namespace sr
