#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/Ads/AdsAction.h"
#include "game/Ads/AdsImplement.h"

// The ad mediator: every banner, rectangle, interstitial and rewarded request of the game goes
// through it. It keeps preference lists and queues of loaded ads per format. One per run, on the
// main menu object that also carries the adapters; it survives scene changes.
class AdsManager : public sr::Behaviour {
public:
    using AdsAction = ::AdsAction;

    static sr::Ref<AdsManager> Instance;

    // Networks per format, most preferred first. Filled on the first frame with the
    // AdmobImplementation of this object when left empty.
    std::vector<sr::Ref<AdsImplement>> interstitialImplements;
    std::vector<sr::Ref<AdsImplement>> interstitialQueue;  // adapters holding a loaded ad, showing order
    std::vector<sr::Ref<AdsImplement>> rewardedImplements;
    std::vector<sr::Ref<AdsImplement>> rewardedQueue;
    std::vector<sr::Ref<AdsImplement>> bannerImplements;
    sr::Ref<AdsImplement> bannerReadyImplement;
    sr::Ref<AdsImplement> rectangleImplement;
    AdsAction onRewardedCompleted;
    AdsAction onRewardedNotAvailable;
    double timeInterstitialShown = -1;  // game time of the last interstitial; -1 before the first

    // Fewer seconds of game time than this between two interstitials and the second is skipped.
    static constexpr double kInterstitialInterval = 5.0;

    // Stored switch "showAdspf" for banner, rectangle and interstitial requests.
    bool showAds() const;
    void showAds(bool on);

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowRectangle();
    void HideRectangle();
    void DestroyRectangle();
    void ShowInterstitial();
    void ShowRewarded(AdsAction rewardedCompleted, AdsAction rewardedNotAvailable);
    bool IsRewardedAvailable() const;

    // Reports from the adapters.
    void BannerLoaded(AdsImplement* adapter);
    void BannerLoadFailed(AdsImplement* adapter);
    void InterstitialLoaded(AdsImplement* adapter);
    void InterstitialLoadFailed(AdsImplement* adapter);
    void InterstitialCompleted();
    void RewardedLoaded(AdsImplement* adapter);
    void RewardedFailed(AdsImplement* adapter);
    void RewardedCompleted(AdsImplement* adapter);
    void RewardedClosed(AdsImplement* adapter);

    void onCreated() override;
    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine InitializeAdNetworks();
    void StartAdNetwork();
    sr::Routine StartRequestingAds();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void ShowInterstitialWorker();
};
