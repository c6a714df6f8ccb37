#pragma once

namespace sr::app {

// SIGINT and SIGTERM end the run the way its own end does: the frame in progress finishes, the
// runner returns, the final save runs and the process exits with 128 + the signal's number, in
// the window and headless alike. The handler only notes the signal; a second one while the run
// is ending takes the default action, so a stuck save can still be interrupted.
class StopSignal {
public:
    static void install();
    // The signal received since install (0: none).
    static int received();
    // The exit status for the received signal (0: none).
    static int exitStatus();
};

}  // namespace sr::app
