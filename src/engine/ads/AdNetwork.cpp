/*
 * Turns a backend's answers into queued events: each helper packs the ad's handle, an event type
 * and any payload, then passes them to MobileAds::post. Ad handlers don't run inside these calls;
 * they run when MobileAds::pump drains the queue and finds the handle's object still registered.
 */
#include "engine/ads/AdNetwork.h"

#include "engine/ads/MobileAds.h"

namespace sr::ads {

void AdNetwork::postLoaded(AdHandle h) { MobileAds::post({h, AdEventType::Loaded}); }
void AdNetwork::postFailedToLoad(AdHandle h, std::string message) {
    MobileAds::post({h, AdEventType::FailedToLoad, std::move(message)});
}
void AdNetwork::postOpening(AdHandle h) { MobileAds::post({h, AdEventType::Opening}); }
void AdNetwork::postClosed(AdHandle h) { MobileAds::post({h, AdEventType::Closed}); }
void AdNetwork::postFailedToShow(AdHandle h, std::string message) {
    MobileAds::post({h, AdEventType::FailedToShow, std::move(message)});
}
void AdNetwork::postEarnedReward(AdHandle h, Reward reward) {
    QueuedAdEvent e{h, AdEventType::EarnedReward};
    e.reward = std::move(reward);
    MobileAds::post(std::move(e));
}
void AdNetwork::postPaid(AdHandle h, AdValue value) {
    QueuedAdEvent e{h, AdEventType::Paid};
    e.value = std::move(value);
    MobileAds::post(std::move(e));
}

}  // namespace sr::ads
