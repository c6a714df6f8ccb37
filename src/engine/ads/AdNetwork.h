#pragma once
#include <functional>
#include <string>

#include "engine/ads/AdRequest.h"
#include "engine/ads/AdUnit.h"
#include "engine/ads/AdValue.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/ads/RequestConfiguration.h"
#include "engine/ads/Reward.h"

namespace sr::ads {

// A backend that serves ads. Its calls come from the game; its answers go through the post
// helpers, which queue them for the next frame's delivery.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void create(AdHandle handle, const AdUnit& unit) = 0;
    virtual void load(AdHandle handle, const AdRequest& request) = 0;
    virtual void show(AdHandle handle) = 0;
    virtual void hide(AdHandle handle) = 0;  // views only
    virtual void destroy(AdHandle handle) = 0;
    // Once per frame before events are delivered, with the engine's real time.
    virtual void update(double /*realtime*/) {}

protected:
    static void postLoaded(AdHandle h);
    static void postFailedToLoad(AdHandle h, std::string message);
    static void postOpening(AdHandle h);
    static void postClosed(AdHandle h);
    static void postFailedToShow(AdHandle h, std::string message);
    static void postEarnedReward(AdHandle h, Reward reward);
    static void postPaid(AdHandle h, AdValue value);
};

}  // namespace sr::ads
