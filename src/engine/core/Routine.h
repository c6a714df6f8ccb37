#pragma once
#include <coroutine>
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
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if any
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().continuation = awaiting;
        return h_;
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
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
inline WaitAwaiter waitRealtime(double seconds) { return {WaitAwaiter::Kind::Realtime, seconds}; }
inline WaitAwaiter waitGameTime(double seconds) { return {WaitAwaiter::Kind::GameTime, seconds}; }
inline WaitAwaiter nextFrame() { return {WaitAwaiter::Kind::NextFrame, 0}; }

}  // namespace sr
