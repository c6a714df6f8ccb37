/*
 * Decides whether the run gets a window or goes headless, and hands the platform options to the
 * engine. Finding a display means connecting to the server that DISPLAY or WAYLAND_DISPLAY names,
 * since a variable can outlive its server. The result is kept for the whole run and gives both the
 * yes or no and the words of the error.
 */
#include "shell/FrontEnd.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/platform/Application.h"

namespace sr::app {
namespace {

// A variable set to nothing counts as unset.
bool isSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Whether something accepts a connection at this socket address; waits at most a second, so a
// display on a host that does not answer cannot hold the start up for long.
bool answers(int family, const sockaddr* address, socklen_t length) {
    const int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, address, length) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // A socket also turns writable when its connection fails, so SO_ERROR has to tell the two
        // apart.
        ok = poll(&p, 1, 1000) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    close(fd);
    return ok;
}

bool localSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a zero byte
    if (path.size() + offset >= sizeof a.sun_path) return false;
    std::memcpy(a.sun_path + offset, path.data(), path.size());
    // In an abstract name every byte counts, so the length must stop at its end, while a path
    // includes its closing zero. For display 7 the path has 17 characters, and both forms come to
    // 18 bytes after the offset: 1 + 17 + 0 and 0 + 17 + 1.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return answers(AF_UNIX, reinterpret_cast<const sockaddr*>(&a), length);
}

// An X display "[host]:N[.S]": the server's local socket, or port 6000+N on the host.
bool xDisplayAnswers(const std::string& display) {
    // The last colon is the one before the number, so a host that itself contains colons stays
    // whole.
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return true;  // a form we do not know: SDL may
    const std::string host = display.substr(0, colon);
    // "localhost:10.0" has its colon at 9 and its dot at 12, which gives the 2 characters "10" and
    // so port 6010. Without a dot the count is huge and substr stops at the end.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    // At most five digits also keeps std::stoi below within range.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 5)
        return true;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return localSocketAnswers(path, true) || localSocketAnswers(path, false);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(6000 + std::stoi(number));
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) ok = answers(a->ai_family, a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return ok;
}

bool waylandAnswers(const std::string& name) {
    // front() needs a name that is not empty; findDisplayProblem() calls this only after isSet().
    if (name.front() == '/') return localSocketAnswers(name, false);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && localSocketAnswers(std::string(runtime) + "/" + name, false);
}

std::string findDisplayProblem() {
    if (isSet("SDL_VIDEODRIVER")) return "";  // the user's choice stands
    const bool x = isSet("DISPLAY"), wayland = isSet("WAYLAND_DISPLAY");
    if (!x && !wayland) return "DISPLAY and WAYLAND_DISPLAY are unset";
    // One server that answers is enough, so a dead WAYLAND_DISPLAY does no harm beside a live
    // DISPLAY.
    if (wayland && waylandAnswers(std::getenv("WAYLAND_DISPLAY"))) return "";
    if (x && xDisplayAnswers(std::getenv("DISPLAY"))) return "";
    std::string dead;
    if (x) dead = std::string("DISPLAY=") + std::getenv("DISPLAY");
    if (wayland) dead += std::string(x ? " and " : "") + "WAYLAND_DISPLAY=" + std::getenv("WAYLAND_DISPLAY");
    return dead + (x && wayland ? " do" : " does") + " not answer";
}

}  // namespace

std::string displayProblem() {
    // Later changes to the environment are not noticed, and the connection attempts are not
    // repeated.
    static const std::string problem = findDisplayProblem();
    return problem;
}

bool withoutDisplay() { return !displayProblem().empty(); }

std::optional<FrontEnd> chooseFrontEnd(const ProgramOptions& options, bool desktopBuilt, std::string& error) {
    // Returning here first means a headless run never tries to reach a display server.
    if (options.headless) return FrontEnd::Headless;
    if (!desktopBuilt) {
        error = "this build has no desktop front end; run it with --headless";
        return std::nullopt;
    }
    // A negative `seconds` means no length was given.
    if (withoutDisplay() && options.script.empty() && options.seconds < 0) {
        error = "no display to open the window on (" + displayProblem() +
                "); run with --headless, or give --script or --seconds to draw offscreen";
        return std::nullopt;
    }
    return FrontEnd::Desktop;
}

void applyPlatformOptions(const ProgramOptions& options) {
    Application::setHeadless(options.headless);
    Application::setDevelopmentBuild(options.dev);
    if (!options.network.empty()) {
        std::string error;
        // parseOptions() has already put this name through the same parser, so `error` is not read
        // here.
        Application::setReachabilityOverride(Application::parseReachability(options.network, error));
    }
    ads::SimulatedAdNetwork::Settings ads;
    ads.latency = options.adLatency;
    ads.fill = options.adFill;
    ads.autoClose = options.headless;  // nobody presses close in a headless run
    ads::MobileAds::setNetwork(std::make_shared<ads::SimulatedAdNetwork>(ads));
}

}  // namespace sr::app
