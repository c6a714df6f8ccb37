/*
 * Turns the machine's current load into a thread count: now() collects the load average and core
 * counts, and forMachine() does the arithmetic on plain numbers.
 */
#include "shell/ShadingThreads.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace sr::app {

int ShadingThreads::forMachine(int usable, int online, double load) {
    usable = std::max(usable, 1);
    online = std::max(online, usable);
    const double busy = std::isfinite(load) ? std::clamp(load / online, 0.0, 1.0) : 0.0;
    const int free = static_cast<int>(std::lround(usable * (1.0 - busy)));
    // The lower bound must not exceed the upper one, or std::clamp is undefined: 1 core gives
    // 1..1, 4 give 2..4, 8 give 3..6. So 8 cores at load 3 get 5 threads.
    const int most = usable > 4 ? usable * 4 / 5 : usable;
    const int least = std::max(std::min(usable, 2), (usable + 2) / 3);
    return std::clamp(free, least, most);
}

int ShadingThreads::now() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return forMachine(usableCores(), online > 0 ? static_cast<int>(online) : usableCores(), load);
}

int ShadingThreads::usableCores() {
#ifdef __linux__  // the cores this process may run on; elsewhere all of them
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency() may return 0 when the count is unknown.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace sr::app
