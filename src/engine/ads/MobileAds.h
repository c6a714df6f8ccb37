#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/ads/QueuedAdEvent.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/ads/ScreenMetrics.h"
#include "engine/core/Subsystem.h"

// The mobile ads SDK as the game sees it: views and full-screen ads with events (BannerView,
// InterstitialAd, RewardedAd), a backend (AdNetwork) that serves them, and MobileAds, which
// chooses the backend and delivers every event inside the engine frame, so handlers may touch
// scene objects.
namespace sr::ads {

class AdObject;

// The SDK's entry point: initialisation, request configuration, the backend, the screen, and the
// event queue. As an engine service it delivers queued events in beforeFrame (made on first use
// of any ad object). State is process-wide; reset() restores the defaults.
class MobileAds : public Subsystem {
public:
    static void initialize(std::function<void(const InitializationStatus&)> done);
    static bool initializeCalled();
    static void setRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& requestConfiguration();

    // Choose the backend before creating ads; an ad keeps the network it was created with.
    // Without a choice a SimulatedAdNetwork with default settings serves.
    static void setNetwork(std::shared_ptr<AdNetwork> network);
    static std::shared_ptr<AdNetwork> network();

    // Also places the views on screen again.
    static void setScreen(const ScreenMetrics& screen);
    static const ScreenMetrics& screen();
    static float deviceScale() { return screen().scale; }
    static int safeAreaWidth() { return screen().safeAreaWidthPx; }
    static int screenWidth() { return screen().widthPx; }

    // Backends queue here; pump() updates the networks in use and delivers what was queued
    // before it started (events raised during delivery wait for the next frame).
    static void post(QueuedAdEvent e);
    static void pump();
    static std::size_t queuedEvents();

    static void reset();

    MobileAds() = default;
    ~MobileAds() override;
    void beforeFrame() override { pump(); }

private:
    friend class AdObject;
    friend class BannerView;
    static AdHandle enroll(AdObject* object);
    static void withdraw(AdHandle handle);
    // Tells the UI which parts of the screen the views on it take (UiScreen's reserved parts).
    static void placeViews();
};

}  // namespace sr::ads
