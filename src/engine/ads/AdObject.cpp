/*
 * Ties an ad to a handle: construction enrols the object with MobileAds and creates the ad at the
 * network, and destroy() undoes both. Requests go straight to the network, while answers come back
 * later as queued events that MobileAds::pump hands to deliver().
 */
#include "engine/ads/AdObject.h"

#include "engine/ads/MobileAds.h"

namespace sr::ads {

// The object keeps its own shared reference to the network, so a later setNetwork() or reset()
// does not move a live ad to another backend.
AdObject::AdObject(AdUnit unit) : network_(MobileAds::network()), unit_(std::move(unit)) {
    handle_ = MobileAds::enroll(this);
    network_->create(handle_, unit_);
}

AdObject::~AdObject() { destroy(); }

void AdObject::destroy() {
    // The destructor calls destroy() too, so an explicit call beforehand must make the second one
    // a no-op.
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    MobileAds::withdraw(handle_);
    network_->destroy(handle_);
    MobileAds::placeViews();
}

void AdObject::load(const AdRequest& request) {
    if (destroyed_) return;
    // A reload takes a banner out of the layout until its next Loaded event.
    loaded_ = false;
    network_->load(handle_, request);
    MobileAds::placeViews();
}

void AdObject::deliver(const QueuedAdEvent& e) {
    // The screen is laid out anew before the handlers run: one may hide the view at once.
    switch (e.type) {
        case AdEventType::Loaded:
            loaded_ = true;
            MobileAds::placeViews();
            onAdLoaded.emit();
            return;
        case AdEventType::FailedToLoad:
            loaded_ = false;
            MobileAds::placeViews();
            onAdFailedToLoad.emit(e.message);
            return;
        case AdEventType::Opening: onAdOpening.emit(); return;
        case AdEventType::Closed: onAdClosed.emit(); return;
        case AdEventType::Paid: onPaidEvent.emit(e.value); return;
        case AdEventType::FailedToShow: raiseFailedToShow(e.message); return;
        case AdEventType::EarnedReward: raiseEarnedReward(e.reward); return;
    }
}

}  // namespace sr::ads
