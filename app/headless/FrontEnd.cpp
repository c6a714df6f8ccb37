/*
 * Passes per-frame housekeeping, the quit question and the command line's platform options on to
 * the engine's static interfaces. applyPlatformOptions is called once the options are parsed and
 * before the run starts.
 */
#include "headless/FrontEnd.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "headless/EventFeed.h"

namespace sr::app {

void frontEndBeforeFrame() {
    Input::beginFrame();
    noteSaveNotice(Time::realtime());
}

bool frontEndQuitRequested() { return Application::quitRequested(); }

void applyPlatformOptions(const ProgramOptions& options) {
    Application::setHeadless(options.headless);
    Application::setDevelopmentBuild(options.dev);
    // An empty string means no --network was given, so no override is set. parseOptions lets only
    // none, local and carrier through.
    if (!options.network.empty()) {
        std::string error;
        Application::setReachabilityOverride(Application::parseReachability(options.network, error));
    }
    ads::SimulatedAdNetwork::Settings ads;
    ads.latency = options.adLatency;
    ads.fill = options.adFill;
    ads.autoClose = options.headless;  // nobody presses close in a headless run
    ads::MobileAds::setNetwork(std::make_shared<ads::SimulatedAdNetwork>(ads));
}

}  // namespace sr::app
