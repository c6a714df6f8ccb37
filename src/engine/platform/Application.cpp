/*
 * Backs a set of static calls with one process-wide record that the setters write and the getters
 * read. Opening an address logs it, then starts a separate opener process whose pid is kept until
 * a later call reaps it. Network reachability comes from an override if one is set, otherwise from
 * the machine's interfaces, reduced to three cases by a rule that makes no system calls. Close and
 * focus events go to handlers the game installs, and an unclaimed close raises the quit flag.
 * Browser builds replace the process and interface work with calls into the page.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#endif

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace sr {
namespace {

#ifdef __EMSCRIPTEN__
// The page has no programs to start: the browser opens the address in a new tab.
EM_JS(int, browserOpen, (const char* address), { return window.open(UTF8ToString(address), "_blank") ? 1 : 0; });
EM_JS(int, browserOnline, (), { return (typeof navigator === "undefined" || navigator.onLine) ? 1 : 0; });
#endif

constexpr const char* kDefaultIdentifier = "com.showroom.game";
constexpr const char* kDefaultOpener = "xdg-open";

// The initialisers here are the defaults that reset() restores by assigning a fresh State, so a
// new field needs its default here and nothing in reset().
struct State {
    std::vector<Application::OpenedAddress> opened;
    std::string opener = kDefaultOpener;
    std::vector<pid_t> openers;  // spawned, not yet reaped
    bool quit = false;
    std::optional<Reachability> reachOverride;
    std::string identifier = kDefaultIdentifier;
    bool awake = false;
    int frameRate = -1;
    bool dev = false;
    bool headless = false;
    std::function<bool()> onClose;
    std::function<void()> onFocusLost;
};

// Built on first use, so a call made while other files' statics are being initialised already
// finds the defaults.
State& state() {
    static State s;
    return s;
}

bool isCarrierName(std::string_view name) {
    // Matches by prefix: "wwan0" is a carrier, "wlan0" is not. substr clamps to the name's length,
    // so a shorter name simply compares unequal.
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "ccmni", "pdp"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

}  // namespace

void Application::reset() {
    // Taken out before the assignment below, which would drop the pids and leave exited openers as
    // zombies for the rest of the run.
    auto running = std::move(state().openers);  // still ours to reap
    state() = State{};
    state().openers = std::move(running);
    reapOpeners(false);
}

bool Application::openURL(const std::string& address) {
    State& s = state();
    // Recorded before anything can fail, so the list also holds addresses whose opener did not
    // start.
    s.opened.push_back({Time::realtime(), address});
    if (s.headless) return true;
#ifdef __EMSCRIPTEN__
    if (browserOpen(address.c_str())) return true;
    Log::write("Could not open '" + address + "': the browser refused a new window");
    return false;
#else
    reapOpeners(false);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener may start a long-lived browser: it must not read our terminal or inherit our
    // descriptors (the save file, the single-run lock).
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Descriptors 1 and 2 stay open, so the opener's messages still reach our output.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // Copies, because argv wants writable char pointers and both sources are const or shared.
    std::string program = s.opener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message uses rc and not errno. Zero
    // means the opener was started, not that it managed to show the address.
    if (rc != 0) {
        Log::write("Could not open '" + address + "' with " + program + ": " + std::strerror(rc));
        return false;
    }
    s.openers.push_back(pid);
    return true;
#endif
}

const std::vector<Application::OpenedAddress>& Application::openedAddresses() { return state().opened; }
void Application::setOpener(std::string program) {
    state().opener = program.empty() ? std::string(kDefaultOpener) : std::move(program);
}
const std::string& Application::opener() { return state().opener; }

int Application::reapOpeners(bool wait) {
    auto& pids = state().openers;
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        // Zero comes only with WNOHANG and means still running; the pid stays listed for a later
        // call.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        // A reaped pid must leave the list, since the system may give the same number to another
        // process.
        it = pids.erase(it);  // exited, or not ours to wait for any more
    }
    return static_cast<int>(pids.size());
}

void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }

void Application::setCloseHandler(std::function<bool()> handler) { state().onClose = std::move(handler); }
bool Application::requestClose() {
    // A copy: the handler may replace itself (a scene change while answering).
    const auto handler = state().onClose;
    // The emptiness test comes first because calling an empty std::function throws.
    if (handler && handler()) return true;
    quit();
    return false;
}
void Application::setFocusLostHandler(std::function<void()> handler) { state().onFocusLost = std::move(handler); }
void Application::focusLost() {
    // Copied for the same reason as in requestClose: replacing the stored handler while it runs
    // would destroy the code being executed.
    const auto handler = state().onFocusLost;
    if (handler) handler();
}

Reachability Application::internetReachability() {
    if (state().reachOverride) return *state().reachOverride;
    return reachabilityFromInterfaces();
}

Reachability Application::reachabilityOf(const std::vector<NetworkInterface>& interfaces) {
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (!i.up || !i.running || i.loopback || !i.hasAddress) continue;
        if (!isCarrierName(i.name)) return Reachability::ViaLocalAreaNetwork;  // preferred when both
        // Only remembered, as a later entry may be local: wwan0 then eth0, both usable, gives
        // local; wwan0 alone gives carrier; only loopback gives not reachable.
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierDataNetwork : Reachability::NotReachable;
}

Reachability Application::reachabilityFromInterfaces() {
#ifdef __EMSCRIPTEN__
    // The page sees no interfaces, only whether the browser believes it is online.
    return browserOnline() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    std::vector<NetworkInterface> found;
    // The list has one entry per address, so an interface can appear several times, some without
    // an IP address. They need no merging: one usable entry decides the rule.
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        NetworkInterface i;
        i.name = a->ifa_name;
        i.up = (a->ifa_flags & IFF_UP) != 0;
        i.running = (a->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        i.hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        found.push_back(std::move(i));
    }
    freeifaddrs(list);
    return reachabilityOf(found);
#endif
}

void Application::setReachabilityOverride(std::optional<Reachability> r) { state().reachOverride = r; }
std::optional<Reachability> Application::reachabilityOverride() { return state().reachOverride; }

std::optional<Reachability> Application::parseReachability(std::string_view word, std::string& error) {
    if (word == "none") return Reachability::NotReachable;
    if (word == "local") return Reachability::ViaLocalAreaNetwork;
    if (word == "carrier") return Reachability::ViaCarrierDataNetwork;
    // Written only on failure; a recognised word leaves the caller's string untouched.
    error = "--network expects none, local or carrier, got '" + std::string(word) + "'";
    return std::nullopt;
}

const char* Application::reachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "none";
        case Reachability::ViaCarrierDataNetwork: return "carrier";
        case Reachability::ViaLocalAreaNetwork: return "local";
    }
    return "none";
}

const std::string& Application::identifier() { return state().identifier; }
void Application::setIdentifier(std::string id) { state().identifier = std::move(id); }
std::string Application::platform() { return "linux"; }
std::string Application::version() {
#ifdef SHOWROOM_VERSION
    return SHOWROOM_VERSION;
#else
    return "0.0.0";
#endif
}

void Application::keepScreenAwake(bool on) { state().awake = on; }
bool Application::screenKeptAwake() { return state().awake; }
int Application::targetFrameRate() { return state().frameRate; }
void Application::setTargetFrameRate(int fps) { state().frameRate = fps; }

bool Application::isDevelopmentBuild() { return state().dev; }
void Application::setDevelopmentBuild(bool on) { state().dev = on; }
bool Application::isHeadless() { return state().headless; }
// reset() turns this off again, so a test must set it after reset() and before openURL(), or a
// real opener is started.
void Application::setHeadless(bool on) { state().headless = on; }

}  // namespace sr
