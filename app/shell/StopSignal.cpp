#include "shell/StopSignal.h"

#include <csignal>

namespace sr::app {
namespace {

volatile std::sig_atomic_t g_received = 0;

void note(int signal) { g_received = signal; }

}  // namespace

void StopSignal::install() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // One-shot: the next signal of the kind ends the process at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::received() { return g_received; }

int StopSignal::exitStatus() { return g_received ? 128 + g_received : 0; }

}  // namespace sr::app
