/*
 * Runs coroutines in numbered slots and resumes them when their waits end. start() runs a routine
 * at once up to its first wait, which goes through suspendCurrent() and queues an entry holding
 * slot, generation and order number. resumeDue() gathers the due entries and hands them to
 * resume(), and finish() frees the slot of a routine that ended or was stopped. currentId_ ties a
 * wait to the routine on the call stack, and the generation lets resume() and stop() ignore
 * entries and handles left from an earlier use of the slot.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace sr {
namespace {
RoutineScheduler* g_scheduler = nullptr;
// Slack for rounding in summed clocks: ten steps of 0.1 add up to 0.9999999999999999, which would
// miss a wake time of 1.0.
constexpr double kEps = 1e-9;
}  // namespace

bool RoutineHandle::running() const { return !empty() && RoutineScheduler::current().running(*this); }

void WaitAwaiter::await_suspend(co::coroutine_handle<> h) {
    RoutineScheduler::current().suspendCurrent(kind, seconds, h);
}

void Routine::promise_type::FinalAwaiter::await_suspend(co::coroutine_handle<promise_type> h) noexcept {
    const promise_type& p = h.promise();
    if (p.continuation && !p.inline_) RoutineScheduler::current().continueWith(p.continuation);
}

RoutineScheduler::RoutineScheduler() { g_scheduler = this; }

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 0; i < states_.size(); ++i)
        if (states_[i].generation & 1u) finish(i);
    if (g_scheduler == this) g_scheduler = nullptr;
}

RoutineScheduler& RoutineScheduler::current() {
    if (!g_scheduler) {
        static RoutineScheduler fallback;
        g_scheduler = &fallback;
    }
    return *g_scheduler;
}

bool RoutineScheduler::running(RoutineHandle h) const {
    return h.id < states_.size() && states_[h.id].generation == h.generation && !states_[h.id].done &&
           !states_[h.id].stopRequested;
}

RoutineHandle RoutineScheduler::start(Behaviour* owner, Routine routine) {
    std::uint32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(states_.size());
        states_.emplace_back();
    }
    // A new slot goes from 0 to 1 here and to 2 in finish(); its next routine gets 3, so an old
    // handle with 1 no longer matches.
    State& s = states_[id];
    ++s.generation;  // odd: alive
    s.top = routine.release();
    s.leaf = s.top;
    s.owner = owner;
    s.running = s.stopRequested = s.done = false;
    ++live_;
    // Made before resume(), which may finish the routine or let states_ grow and leave s dangling.
    RoutineHandle h{id, s.generation};
    resume(id, s.generation);
    return h;
}

void RoutineScheduler::resume(std::uint32_t id, std::uint32_t generation) {
    if (id >= states_.size() || states_[id].generation != generation) return;
    // A running routine may start another, so the outer id is put back afterwards for its own
    // later waits.
    std::uint32_t prev = currentId_;
    currentId_ = id;
    states_[id].running = true;
    // An ended sub-routine names its awaiter as the new leaf; go on with it until something waits.
    do {
        states_[id].handedBack = false;
        co::coroutine_handle<> leaf = states_[id].leaf;
        leaf.resume();
        // states_ may have grown while the routine ran: index again.
    } while (states_[id].handedBack && !states_[id].stopRequested);
    State& s = states_[id];
    s.running = false;
    currentId_ = prev;
    if (s.top.done()) s.done = true;
    if (s.done || s.stopRequested) finish(id);
}

void RoutineScheduler::finish(std::uint32_t id) {
    State& s = states_[id];
    if (!(s.generation & 1u)) return;
    // The slot is emptied and marked free before destroy(), because destructors in the frame may
    // call stop() or start().
    Routine::Handle top = s.top;
    s.top = {};
    s.leaf = {};
    s.owner = nullptr;
    ++s.generation;  // even: free; queued wake-ups for it are now stale
    free_.push_back(id);
    --live_;
    if (top) top.destroy();  // destroys awaited sub-routines with it
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (h.id >= states_.size() || states_[h.id].generation != h.generation) return;
    State& s = states_[h.id];
    if (s.running) {
        s.stopRequested = true;  // it is on the call stack: free it once it returns
        return;
    }
    finish(h.id);
}

void RoutineScheduler::suspendCurrent(WaitAwaiter::Kind kind, double seconds, co::coroutine_handle<> leaf) {
    if (currentId_ == UINT32_MAX) return;  // a wait outside any started routine: it never resumes
    State& s = states_[currentId_];
    s.leaf = leaf;
    Entry e{0, seq_++, currentId_, s.generation};
    switch (kind) {
        case WaitAwaiter::Kind::Realtime:
            e.wake = Time::realtime() + seconds;
            realQueue_.push(e);
            break;
        case WaitAwaiter::Kind::GameTime:
            e.wake = Time::time() + seconds;
            gameQueue_.push(e);
            break;
        case WaitAwaiter::Kind::NextFrame:
            nextFrame_.push_back(e);
            break;
    }
}

void RoutineScheduler::continueWith(co::coroutine_handle<> awaiting) {
    if (currentId_ == UINT32_MAX) return;
    State& s = states_[currentId_];
    // Only records the awaiter; the loop in resume() continues it, so the awaiter does not run
    // nested inside the sub-routine that just ended.
    s.leaf = awaiting;
    s.handedBack = true;
}

void RoutineScheduler::resumeDue(double realNow, double gameNow) {
    const std::uint64_t limit = seq_;
    due_.clear();
    due_.swap(nextFrame_);
    auto take = [&](Queue& q, double now) {
        std::vector<Entry> later;
        while (!q.empty() && q.top().wake <= now + kEps) {
            Entry e = q.top();
            q.pop();
            if (e.seq < limit)
                due_.push_back(e);
            else
                later.push_back(e);
        }
        for (auto& e : later) q.push(e);
    };
    take(realQueue_, realNow);
    take(gameQueue_, gameNow);
    // Merges the three sources into the order the waits began: a next-frame wait numbered 3 runs
    // before a timer numbered 4.
    std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
    // If one routine stops another later in the batch, that entry fails the generation check in
    // resume() and is skipped.
    auto batch = std::move(due_);
    for (auto& e : batch) resume(e.id, e.generation);
    due_ = std::move(batch);
    due_.clear();
}

}  // namespace sr
