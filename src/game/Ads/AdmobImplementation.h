#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "game/Ads/AdsImplement.h"
#include "game/Ads/BannerType.h"

class AdsManager;

// The game's one ad network adapter: drives the mobile ads SDK, keeps a requested/loaded flag
// pair per format, logs every step and reports each SDK event to the AdsManager on its own
// object. The SDK delivers events on the main thread, inside the frame.
class AdmobImplementation : public AdsImplement {
public:
    using BannerType = ::BannerType;

    // Android group (scene configuration).
    std::string appIdAndroid;  // held for the record; the SDK reads the app id elsewhere
    std::string bannerIdAndroid;
    sr::ads::AdPosition bannerPositionAndroid = sr::ads::AdPosition::Bottom;
    BannerType bannerTypeAndroid = BannerType::Adaptive;
    std::string rectangleIdAndroid;
    sr::ads::AdPosition rectanglePositionAndroid = sr::ads::AdPosition::Center;
    std::string interstitialIdAndroid;
    std::string rewardedIdAndroid;

    // iOS group (scene configuration).
    std::string appIdIos;
    std::string bannerIdIos;
    sr::ads::AdPosition bannerPositionIos = sr::ads::AdPosition::Bottom;
    BannerType bannerTypeIos = BannerType::Adaptive;
    std::string rectangleIdIos;
    sr::ads::AdPosition rectanglePositionIos = sr::ads::AdPosition::Center;
    std::string interstitialIdIos;
    std::string rewardedIdIos;

    // Working set, copied from the platform's group on the first frame.
    std::string bannerId;
    sr::ads::AdPosition bannerPosition = sr::ads::AdPosition::Bottom;
    BannerType bannerType = BannerType::Adaptive;
    std::string rectangleId;
    sr::ads::AdPosition rectanglePosition = sr::ads::AdPosition::Center;
    std::string interstitialId;
    std::string rewardedId;

    bool bannerRequested = false;
    bool bannerLoaded = false;
    bool interstitialRequested = false;
    bool interstitialLoaded = false;
    bool rewardedRequested = false;
    bool rewardedLoaded = false;

    std::unique_ptr<sr::ads::BannerView> banner;
    std::unique_ptr<sr::ads::BannerView> rectangle;
    std::unique_ptr<sr::ads::InterstitialAd> interstitial;
    std::unique_ptr<sr::ads::RewardedAd> rewarded;

    void RequestBanner() override;
    void DestroyBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsBannerRequested() override { return bannerRequested; }
    bool IsBannerLoaded() override { return bannerLoaded; }

    void RequestRectangle() override;
    void DestroyRectangle() override;
    void ShowRectangle() override;
    void HideRectangle() override;

    void RequestInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialRequested() override { return interstitialRequested; }
    bool IsInterstitialLoaded() override { return interstitialLoaded; }

    void RequestRewarded() override;
    void ShowRewarded() override;
    bool IsRewardedRequested() override { return rewardedRequested; }
    bool IsRewardedLoaded() override { return rewardedLoaded; }

    // Width in density-independent pixels for the adaptive banner: the safe area's width in
    // pixels, or the screen's when no safe area is reported, over the device scale, truncated.
    static int AdaptiveBannerWidth();

    void onFirstFrame() override;

private:
    // A rewarded video that has been shown and replaced by a newer request. It is kept until both
    // its close and its reward have arrived (either order), so a late reward is still paid.
    struct WatchedRewarded {
        std::unique_ptr<sr::ads::RewardedAd> ad;
        bool closed = false;
        bool rewarded = false;
    };

    AdsManager* mediator() const;
    bool mediatorShowAds() const;
    sr::ads::AdRequest CreateAdRequest();

    void OnBannerLoaded();
    void OnBannerFailed(const std::string& error);
    void OnRectangleLoaded();
    void OnRectangleFailed(const std::string& error);
    void OnInterstitialLoaded();
    void OnInterstitialFailed(const std::string& error);
    void OnInterstitialClosed();
    void OnRewardedLoaded();
    void OnRewardedFailed(const std::string& error);
    void OnRewardedEarned(sr::ads::RewardedAd* ad);
    void OnRewardedClosed(sr::ads::RewardedAd* ad);
    void ForgetWatched();

    // State of the current `rewarded` since its request.
    bool rewardedShown_ = false;
    bool rewardedClosed_ = false;
    bool rewardedEarned_ = false;
    std::vector<WatchedRewarded> watched_;
};
