#pragma once
#include <cstdint>
#include <memory>

#include "script/GameHooks.h"
#include "shell/Options.h"

namespace sr {
class StoredSettings;
}

namespace sr::app {

class AutoplaySession;

// The window's demo. After a minute on the main menu without the player touching anything, the
// bot plays from a fresh save of its own, kept in memory; the player's first key, click, wheel
// turn or touch hands control back at once: the bot lets go, the player's save is the current
// one again, untouched, and the main menu loads from it.
class DemoMode {
public:
    static constexpr double kIdleSeconds = 60;

    DemoMode(const ProgramOptions& options, GameHooks hooks);
    ~DemoMode();
    DemoMode(const DemoMode&) = delete;
    DemoMode& operator=(const DemoMode&) = delete;

    // After each frame. playerActed: the player pressed a key or a button, turned the wheel or
    // touched the screen during the frame.
    void frame(bool playerActed);
    bool running() const { return session_ != nullptr; }

private:
    void start();
    void handBack();

    ProgramOptions options_;
    GameHooks hooks_;
    double idleSince_ = -1;
    StoredSettings* playerStore_ = nullptr;
    std::unique_ptr<StoredSettings> demoStore_;
    std::unique_ptr<AutoplaySession> session_;
};

}  // namespace sr::app
