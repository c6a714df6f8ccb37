/*
 * Requests, shows and drops AdMob ads: a banner, a medium rectangle, an interstitial and a
 * rewarded video. A request builds a new ad object, hooks its callbacks to this component and
 * starts the load. Except for the rectangle, the callbacks update the requested and loaded flags
 * and then report to the AdsManager on the same scene object, if there is one. onFirstFrame must
 * run before the requests, since it picks the ad ids for the platform. A rewarded video that was
 * shown can outlive its replacement in watched_, because its callbacks may come late.
 */
#include "game/Ads/AdmobImplementation.h"

#include <algorithm>

#include "engine/ads/MobileAds.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/Ads/AdsManager.h"

namespace {
// A video whose close never arrived is not kept for ever.
constexpr std::size_t kMaxWatched = 4;
}  // namespace

using sr::Log;
using namespace sr::ads;

AdsManager* AdmobImplementation::mediator() const { return object() ? object()->get<AdsManager>() : nullptr; }

bool AdmobImplementation::mediatorShowAds() const {
    AdsManager* m = mediator();
    // Without a mediator ads count as allowed. The banner and rectangle requests ask this; the
    // interstitial and rewarded ones do not.
    return !m || m->showAds();
}

void AdmobImplementation::onFirstFrame() {
    if (object()->destroyPending()) return;  // a second copy of the run-wide ads object
    // Any platform other than "ios" gets the Android ids and settings.
    bool ios = sr::Application::platform() == "ios";
    bannerId = ios ? bannerIdIos : bannerIdAndroid;
    bannerPosition = ios ? bannerPositionIos : bannerPositionAndroid;
    bannerType = ios ? bannerTypeIos : bannerTypeAndroid;
    rectangleId = ios ? rectangleIdIos : rectangleIdAndroid;
    rectanglePosition = ios ? rectanglePositionIos : rectanglePositionAndroid;
    interstitialId = ios ? interstitialIdIos : interstitialIdAndroid;
    rewardedId = ios ? rewardedIdIos : rewardedIdAndroid;
    // The mediator's first requests do not wait for this to complete.
    MobileAds::initialize([](const InitializationStatus&) {});
}

AdRequest AdmobImplementation::CreateAdRequest() {
    AdRequest request;
    MobileAds::setRequestConfiguration(RequestConfiguration{{}});
    return request;
}

int AdmobImplementation::AdaptiveBannerWidth() {
    // The full screen width stands in when no safe area is reported.
    int pixels = MobileAds::safeAreaWidth() > 0 ? MobileAds::safeAreaWidth() : MobileAds::screenWidth();
    double scale = MobileAds::deviceScale() > 0 ? MobileAds::deviceScale() : 1.0;  // no scale reported: 1:1
    // The fraction is cut off: 1080 pixels at a scale of 2.625 give 411.
    return static_cast<int>(pixels / scale);
}

// ---- banner

void AdmobImplementation::RequestBanner() {
    Log::info("LOG - Admob - RequestBanner");
    if (!mediatorShowAds()) return;

    AdSize adaptive = AdSize::anchoredAdaptive(AdaptiveBannerWidth());
    AdSize size = AdSize::Banner;
    switch (bannerType) {
        case BannerType::Normal: size = AdSize::Banner; break;
        case BannerType::Smart: size = AdSize::SmartBanner; break;
        case BannerType::Adaptive: size = adaptive; break;
    }
    // Replaces and destroys an earlier banner; unlike the interstitial, a banner request does not
    // wait for one in progress.
    banner = std::make_unique<BannerView>(bannerId, size, bannerPosition);
    banner->onAdLoaded += [this] { OnBannerLoaded(); };
    banner->onAdFailedToLoad += [this](const std::string& error) { OnBannerFailed(error); };
    banner->loadAd(CreateAdRequest());
    bannerRequested = true;
    bannerLoaded = false;
    Log::info("LOG Admob - Banner Requested");
}

void AdmobImplementation::OnBannerLoaded() {
    // Stays hidden until the mediator shows it, even if a panel asked while it was loading.
    if (banner) banner->hide();
    Log::info("LOG - Admob - Banner Loaded");
    bannerRequested = false;
    bannerLoaded = true;
    // Told last, once the flags are settled, so the mediator sees the new state if it asks for or
    // shows an ad from inside this call.
    if (AdsManager* m = mediator()) m->BannerLoaded(this);
}

void AdmobImplementation::OnBannerFailed(const std::string&) {
    Log::info("LOG - Admob - Banner Failed Loading");
    bannerRequested = false;
    bannerLoaded = false;
    if (AdsManager* m = mediator()) m->BannerLoadFailed(this);
}

void AdmobImplementation::ShowBanner() {
    if (banner) banner->show();
}

void AdmobImplementation::HideBanner() {
    if (banner) banner->hide();
}

void AdmobImplementation::DestroyBanner() {
    // Makes a second call harmless, and the show and hide methods do nothing once the view is
    // gone.
    if (!banner) return;
    banner->hide();
    banner.reset();
}

// ---- medium rectangle: requested once, no flags, nothing reported

void AdmobImplementation::RequestRectangle() {
    Log::info("LOG - Admob - Request Rectangle");
    if (!mediatorShowAds()) return;
    rectangle = std::make_unique<BannerView>(rectangleId, AdSize::MediumRectangle, rectanglePosition);
    rectangle->onAdLoaded += [this] { OnRectangleLoaded(); };
    rectangle->onAdFailedToLoad += [this](const std::string& error) { OnRectangleFailed(error); };
    rectangle->loadAd(CreateAdRequest());
    Log::info("LOG Admob - Rectangle Requested");
}

void AdmobImplementation::OnRectangleLoaded() {
    Log::info("LOG - Admob - Rectangle Loaded");
    // A loaded rectangle stays out of sight until ShowRectangle is called.
    if (rectangle) rectangle->hide();
}

void AdmobImplementation::OnRectangleFailed(const std::string&) { Log::info("LOG - Admob - Rectangle Failed Loading"); }

void AdmobImplementation::ShowRectangle() {
    if (rectangle) rectangle->show();
}

void AdmobImplementation::HideRectangle() {
    if (rectangle) rectangle->hide();
}

void AdmobImplementation::DestroyRectangle() {
    if (!rectangle) return;
    rectangle->hide();
    rectangle.reset();
}

// ---- interstitial

void AdmobImplementation::RequestInterstitial() {
    Log::info("LOG Admob - RequestInterstitial");
    // One load at a time: the flag stays set until the ad loads, fails, is closed or is shown.
    if (interstitialRequested) return;
    interstitial.reset();  // may run inside the old one's close handler; the SDK allows it
    interstitial = std::make_unique<InterstitialAd>(interstitialId);
    interstitial->onAdLoaded += [this] { OnInterstitialLoaded(); };
    interstitial->onAdClosed += [this] { OnInterstitialClosed(); };
    interstitial->onAdFailedToLoad += [this](const std::string& error) { OnInterstitialFailed(error); };
    interstitial->loadAd(CreateAdRequest());
    interstitialRequested = true;
    interstitialLoaded = false;
    Log::info("LOG Admob - Interstitial Requested");
}

void AdmobImplementation::OnInterstitialLoaded() {
    Log::info("LOG Admob - OnInterstitialLoaded");
    interstitialRequested = false;
    interstitialLoaded = true;
    if (AdsManager* m = mediator()) m->InterstitialLoaded(this);
}

void AdmobImplementation::OnInterstitialFailed(const std::string&) {
    Log::info("LOG Admob - OnInterstitialFailedLoading");
    // With the pointer empty, ShowInterstitial has nothing to show until the next request.
    interstitial.reset();
    interstitialRequested = false;
    interstitialLoaded = false;
    if (AdsManager* m = mediator()) m->InterstitialLoadFailed(this);
}

void AdmobImplementation::OnInterstitialClosed() {
    Log::info("LOG Admob - OnInterstitialCompleted");
    interstitialRequested = false;
    interstitialLoaded = false;
    if (AdsManager* m = mediator()) m->InterstitialCompleted();
}

void AdmobImplementation::ShowInterstitial() {
    Log::info("LOG Admob - ShowInterstitialAd");
    // The ad object is kept after showing, since its close callback is still to come; the next
    // request replaces it.
    if (interstitial) interstitial->show();
    interstitialRequested = false;
    interstitialLoaded = false;
}

// ---- rewarded

void AdmobImplementation::RequestRewarded() {
    Log::info("LOG Admob - RequestVideoAd");
    if (rewardedRequested) return;
    if (rewarded) {
        // A video on screen may still close or pay after this request (either order).
        if (rewardedShown_ && !(rewardedClosed_ && rewardedEarned_)) {
            // Moving the pointer leaves the ad at the same address, so its callbacks still find it
            // here. What has already arrived goes along with it.
            watched_.push_back({std::move(rewarded), rewardedClosed_, rewardedEarned_});
            // A fifth entry pushes out the oldest.
            if (watched_.size() > kMaxWatched) watched_.erase(watched_.begin());
        }
        // Destroys an ad that was not shown or has both closed and paid; after the move above
        // there is nothing left to destroy.
        rewarded.reset();
    }
    // These flags describe the current ad only, so they are cleared after their values were saved
    // for the old one.
    rewardedShown_ = rewardedClosed_ = rewardedEarned_ = false;

    rewarded = std::make_unique<RewardedAd>(rewardedId);
    // The callbacks capture this pointer to tell which video is reporting, as rewarded may hold a
    // newer one by then.
    RewardedAd* ad = rewarded.get();
    ad->onAdLoaded += [this] { OnRewardedLoaded(); };
    ad->onAdFailedToLoad += [this](const std::string& error) { OnRewardedFailed(error); };
    ad->onUserEarnedReward += [this, ad](const Reward&) { OnRewardedEarned(ad); };
    ad->onAdClosed += [this, ad] { OnRewardedClosed(ad); };
    ad->loadAd(CreateAdRequest());
    rewardedRequested = true;
    rewardedLoaded = false;
    Log::info("LOG Admob - VideoAdRequested");
}

void AdmobImplementation::OnRewardedLoaded() {
    Log::info("LOG Admob - OnRewardedVideoLoaded");
    rewardedRequested = false;
    rewardedLoaded = true;
    if (AdsManager* m = mediator()) m->RewardedLoaded(this);
}

void AdmobImplementation::OnRewardedFailed(const std::string&) {
    Log::info("LOG Admob - OnRewardedVideoAdFailedToLoad");
    // The failed ad object stays in place until the next request destroys it.
    rewardedRequested = false;
    rewardedLoaded = false;
    if (AdsManager* m = mediator()) m->RewardedFailed(this);
}

void AdmobImplementation::OnRewardedEarned(RewardedAd* ad) {
    Log::info("LOG Admob - OnRewardedVideoAdCompleted");
    // The ad is either the current one or in watched_, so both places are checked.
    if (ad == rewarded.get()) rewardedEarned_ = true;
    for (auto& w : watched_)
        if (w.ad.get() == ad) w.rewarded = true;
    // The flag must be set before this call. If the mediator requests the next video here, this
    // one moves to watched_ already marked as rewarded and waits only for its close.
    if (AdsManager* m = mediator()) m->RewardedCompleted(this);
    // Comes last, because it may destroy the very ad whose callback is running; ad must not be
    // used after it.
    ForgetWatched();
}

void AdmobImplementation::OnRewardedClosed(RewardedAd* ad) {
    Log::info("LOG Admob - OnRewardedVideoAdClosed");
    if (ad == rewarded.get()) rewardedClosed_ = true;
    for (auto& w : watched_)
        if (w.ad.get() == ad) w.closed = true;
    // The mirror case: a request made from here keeps the ad marked as closed, so a reward that
    // comes later is still reported.
    if (AdsManager* m = mediator()) m->RewardedClosed(this);
    ForgetWatched();
}

void AdmobImplementation::ForgetWatched() {
    // Both events must have arrived, in either order. A video closed without a reward stays until
    // the next ShowRewarded or until newer entries push it out.
    std::erase_if(watched_, [](const WatchedRewarded& w) { return w.closed && w.rewarded; });
}

void AdmobImplementation::ShowRewarded() {
    Log::info("LOG Admob - ShowVideoAd");
    // A new video is on screen: earlier ones that were closed unrewarded will not pay any more.
    std::erase_if(watched_, [](const WatchedRewarded& w) { return w.closed; });
    if (rewarded) {
        rewarded->show();
        // Tells the next RequestRewarded that this video may still close or pay, so it is kept
        // instead of destroyed.
        rewardedShown_ = true;
    }
    // With this flag cleared, the next video can be requested while this one is still on screen.
    rewardedRequested = false;
    rewardedLoaded = false;
}
