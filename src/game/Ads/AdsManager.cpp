// Placeholder bodies; the ad mediator is being written.
#include "game/Ads/AdsManager.h"

sr::Ref<AdsManager> AdsManager::Instance;
bool AdsManager::showAds() const { return true; }
void AdsManager::showAds(bool) {}
void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
void AdsManager::DestroyBanner() {}
void AdsManager::ShowRectangle() {}
void AdsManager::HideRectangle() {}
void AdsManager::DestroyRectangle() {}
void AdsManager::ShowInterstitial() {}
void AdsManager::ShowRewarded(AdsAction, AdsAction rewardedNotAvailable) {
    if (rewardedNotAvailable) rewardedNotAvailable();
}
bool AdsManager::IsRewardedAvailable() const { return false; }
void AdsManager::BannerLoaded(AdsImplement*) {}
void AdsManager::BannerLoadFailed(AdsImplement*) {}
void AdsManager::InterstitialLoaded(AdsImplement*) {}
void AdsManager::InterstitialLoadFailed(AdsImplement*) {}
void AdsManager::InterstitialCompleted() {}
void AdsManager::RewardedLoaded(AdsImplement*) {}
void AdsManager::RewardedFailed(AdsImplement*) {}
void AdsManager::RewardedCompleted(AdsImplement*) {}
void AdsManager::RewardedClosed(AdsImplement*) {}
void AdsManager::onCreated() {
    if (!Instance) Instance = this;
}
void AdsManager::onFirstFrame() {}
