#pragma once
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdUnit.h"
#include "engine/ads/AdValue.h"
#include "engine/ads/QueuedAdEvent.h"
#include "engine/ads/Reward.h"

namespace sr::ads {

// Common part of views and full-screen ads: a handle at the network it was created with.
// Not copyable; destroying the object destroys the ad.
class AdObject {
public:
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;
    virtual ~AdObject();

    AdHandle handle() const { return handle_; }
    const AdUnit& unit() const { return unit_; }
    const std::string& adUnitId() const { return unit_.adUnitId; }
    bool destroyed() const { return destroyed_; }
    void destroy();

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;  // error message
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<const AdValue&> onPaidEvent;

protected:
    explicit AdObject(AdUnit unit);
    void load(const AdRequest& request);
    // Must not touch the object after raising an event: a handler may destroy it.
    void deliver(const QueuedAdEvent& e);
    // The events only some kinds raise; the others ignore them.
    virtual void raiseFailedToShow(const std::string& /*message*/) {}
    virtual void raiseEarnedReward(const Reward& /*reward*/) {}

    std::shared_ptr<AdNetwork> network_;
    bool loaded_ = false;

private:
    friend class MobileAds;
    AdUnit unit_;
    AdHandle handle_;
    bool destroyed_ = false;
};

}  // namespace sr::ads
