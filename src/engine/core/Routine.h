#pragma once
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace sr {

class RoutineScheduler;

// A timed routine: a coroutine written as the straight sequence of its steps.
//   Routine blink() { co_await waitRealtime(0.2); ...; co_await nextFrame(); }
// A routine may co_await another Routine to run it to its end as a sub-step.
class Routine {
public:
    struct promise_type {
        co::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        bool inline_ = false;                  // still running inside its awaiter's co_await
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        // An awaited routine that ends after it once waited hands control back through the scheduler,
        // not by resuming its awaiter from here: no handle-returning await_suspend (the browser build's
        // stack switching cannot have the tail calls that needs) and no frame resumed from inside another.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(co::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    // Runs the awaited routine at once; the awaiter goes on straight away when it ends without waiting.
    bool await_suspend(co::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        h_.promise().inline_ = true;
        h_.resume();
        if (h_.done()) return false;
        h_.promise().inline_ = false;
        return true;
    }
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies a started routine; stale once the routine ends.
struct RoutineHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    bool running() const;
};

// Waits. Real-time waits keep running at time scale 0; game-time waits follow the time scale.
struct WaitAwaiter {
    enum class Kind { Realtime, GameTime, NextFrame } kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
inline WaitAwaiter waitRealtime(double seconds) { return {WaitAwaiter::Kind::Realtime, seconds}; }
inline WaitAwaiter waitGameTime(double seconds) { return {WaitAwaiter::Kind::GameTime, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitAwaiter::Kind::NextFrame, 0}; }

}  // namespace sr
