#pragma once
#include <functional>
#include <string>

namespace sr {
class StoredSettings;
}

namespace sr::app {

// The last save at quit. Changes still pending are written, trying again for a few seconds while
// the file is busy or the disk is full, before the game gives up and says so; nothing is dropped
// without a word.
class FinalSave {
public:
    static constexpr double kRetrySeconds = 3.0;
    static constexpr double kPauseSeconds = 0.05;
    // The exit status of a run whose last changes could not be saved.
    static constexpr int kProgressLostStatus = 3;

    // Tries until nothing is pending or `giveUp()` says to stop; `pause()` runs between tries.
    static bool run(StoredSettings& store, const std::function<bool()>& giveUp,
                    const std::function<void()>& pause);
    // The same over `seconds` of real time.
    static bool runFor(StoredSettings& store, double seconds);
    // One line for the player: what was not saved and why.
    static std::string failure(const StoredSettings& store);
};

}  // namespace sr::app
