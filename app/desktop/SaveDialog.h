#pragma once
#include <functional>

namespace sr {
class StoredSettings;
}

namespace sr::app::desktop {

class Window;
class UiRenderer;

// At quit, while the last changes are not saved yet: the window keeps showing the game while the
// save is tried again for a few seconds; if the changes still cannot be written, the player is
// asked to retry or to quit anyway. A second close of the window is quitting anyway.
class SaveDialog {
public:
    // drawFrame(overlay) draws the game's last picture with `overlay` on top of its UI and shows it.
    // True when everything got saved, false when the player chose to quit without it.
    static bool run(StoredSettings& store, Window& window, UiRenderer& ui,
                    const std::function<void(const std::function<void()>&)>& drawFrame);
};

}  // namespace sr::app::desktop
