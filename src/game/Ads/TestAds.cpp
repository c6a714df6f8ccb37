#include "game/Ads/TestAds.h"

#include "engine/core/SceneObject.h"
#include "game/Ads/AdsManager.h"

void TestAds::Button_ShowBanner() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowBanner();
}

void TestAds::Button_HideBanner() {
    if (auto* ads = AdsManager::Instance.get()) ads->HideBanner();
}

void TestAds::Button_ShowRectangle() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowRectangle();
}

void TestAds::Button_HideRectangel() {
    if (auto* ads = AdsManager::Instance.get()) ads->HideRectangle();
}

void TestAds::Button_ShowInterstitial() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
}

void TestAds::Button_ShowInterstitial2() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
}

void TestAds::Button_ShowRewarded() {
    if (auto* ads = AdsManager::Instance.get()) ads->ShowRewarded([] {}, nullptr);
}

void TestAds::Button_CompleteRewarded() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    AdsImplement* adapter = ads->rewardedImplements.empty() ? nullptr : ads->rewardedImplements.front().get();
    ads->RewardedCompleted(adapter);
}
