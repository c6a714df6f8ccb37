/*
 * Repeats the store's save until it succeeds or the caller's condition ends the attempts, then
 * words the loss for the player. runFor() supplies run() with a steady-clock deadline and a short
 * sleep.
 */
#include "shell/FinalSave.h"

#include <chrono>
#include <thread>

#include "engine/store/StoredSettings.h"

namespace sr::app {

bool FinalSave::run(StoredSettings& store, const std::function<bool()>& giveUp,
                    const std::function<void()>& pause) {
    // The save comes before the question, so even a limit of zero seconds gets one try, and one
    // more try follows the last pause.
    while (!store.saveNow()) {
        if (giveUp()) return false;
        pause();
    }
    return true;
}

bool FinalSave::runFor(StoredSettings& store, double seconds) {
    using Clock = std::chrono::steady_clock;
    // The cast is needed because a duration in floating-point seconds does not convert implicitly
    // to the clock's whole ticks.
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return run(
        store, [&] { return Clock::now() >= end; },
        [] { std::this_thread::sleep_for(std::chrono::duration<double>(kPauseSeconds)); });
}

std::string FinalSave::failure(const StoredSettings& store) {
    const size_t n = store.pendingCount();
    const std::string where = store.file().empty() ? "" : " to " + store.file().string();
    const std::string why = store.problem().empty() ? "" : " (" + store.problem() + ")";
    return "your last " + std::to_string(n) + (n == 1 ? " change" : " changes") + " could not be saved" +
           where + why + "; they are lost.";
}

}  // namespace sr::app
