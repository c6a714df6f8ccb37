#pragma once
#include <functional>

namespace sr::app::desktop {

// How the window's frames are driven. On the desktop the program loops itself. In the browser
// the page only shows a frame once the program hands control back, which the browser build does
// by letting the browser call each frame from its own loop (requestAnimationFrame): the program
// never returns from run() there, and its state stays where it was built. The build made with
// SHOWROOM_WEB_ASYNCIFY instead loops as the desktop does, pausing in every swap.
class BrowserLoop {
public:
    // True where run() hands the frames to the browser and does not return.
    static bool callsFrames();
    // Calls frame() until it returns false, then ended(). Where callsFrames(), the browser calls
    // them and run() does not return.
    static void run(std::function<bool()> frame, std::function<void()> ended);
    // Tells the page that the game has ended with this status (nothing off the browser).
    static void tellPageEnded(int status);
    // False in the browser, whose page runs the program on its one thread.
    static bool threads();
};

}  // namespace sr::app::desktop
