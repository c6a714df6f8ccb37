#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Ads/AdsAction.h"

class AdsImplement;

// The ad mediator: every banner, rectangle, interstitial and rewarded request of the game goes
// through it. It keeps preference lists and queues of loaded ads per format.
class AdsManager : public sr::Behaviour {
public:
    static sr::Ref<AdsManager> Instance;

    std::vector<AdsImplement*> interstitialImplements;
    std::vector<AdsImplement*> interstitialQueue;
    std::vector<AdsImplement*> rewardedImplements;
    std::vector<AdsImplement*> rewardedQueue;
    std::vector<AdsImplement*> bannerImplements;
    AdsImplement* bannerReadyImplement = nullptr;
    AdsImplement* rectangleImplement = nullptr;
    AdsAction onRewardedCompleted;
    AdsAction onRewardedNotAvailable;
    float timeInterstitialShown = -1;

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
};
