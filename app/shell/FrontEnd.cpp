/*
 * Decides from the options and the environment which front end can run, then hands the platform
 * options to the engine's global settings. chooseFrontEnd() only answers and changes nothing but
 * the error text, while applyPlatformOptions() changes state shared by the whole process.
 */
#include "shell/FrontEnd.h"

#include <cstdlib>
#include <memory>

#include "engine/ads/MobileAds.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/platform/Application.h"

namespace sr::app {
namespace {

// A variable that is set but empty counts as unset.
bool isSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

bool withoutDisplay() { return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER"); }

std::optional<FrontEnd> chooseFrontEnd(const ProgramOptions& options, bool desktopBuilt, std::string& error) {
    // Headless is settled first, so it needs neither a desktop build nor a display.
    if (options.headless) return FrontEnd::Headless;
    if (!desktopBuilt) {
        error = "this build has no desktop front end; run it with --headless";
        return std::nullopt;
    }
    // Negative seconds mean that no length was given, so `--seconds 0` passes as a run that ends
    // by itself.
    if (withoutDisplay() && options.script.empty() && options.seconds < 0) {
        error = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, "
                "or give --script or --seconds to draw offscreen";
        return std::nullopt;
    }
    return FrontEnd::Desktop;
}

void applyPlatformOptions(const ProgramOptions& options) {
    Application::setHeadless(options.headless);
    Application::setDevelopmentBuild(options.dev);
    // An empty name leaves the override untouched. parseOptions() has already refused names that
    // do not parse, so the error text is not used here.
    if (!options.network.empty()) {
        std::string error;
        Application::setReachabilityOverride(Application::parseReachability(options.network, error));
    }
    ads::SimulatedAdNetwork::Settings ads;
    ads.latency = options.adLatency;
    ads.fill = options.adFill;
    ads.autoClose = options.headless;  // nobody presses close in a headless run
    // The local variable `ads` does not hide the namespace here, because a name before `::` is
    // looked up only among namespaces and types.
    ads::MobileAds::setNetwork(std::make_shared<ads::SimulatedAdNetwork>(ads));
}

}  // namespace sr::app
