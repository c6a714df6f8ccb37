#pragma once

namespace sr::app {

// How many shading threads a software rasteriser is given. Each frame waits for its slowest
// thread, so on a busy machine a thread that is not running holds the frame up: one thread
// per core the other programs leave free, a fifth fewer on a many-core machine (the thread
// that prepares the frames keeps a core), at least a third of the cores (two on a small one).
class ShadingThreads {
public:
    // From the cores this process may use, the machine's online cores and its 1-minute load
    // average (shared out over the online cores; a reading that is no number counts as idle).
    static int forMachine(int usable, int online, double load);
    // The same for this machine now (/proc/loadavg, the process's affinity).
    static int now();
    static int usableCores();
};

}  // namespace sr::app
