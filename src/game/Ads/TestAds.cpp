/*
 * Passes each button press to the run-wide AdsManager, so presses obey its stored switch, queues
 * and interstitial interval.
 */
#include "game/Ads/TestAds.h"

#include "engine/core/SceneObject.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"

namespace {
AdsManager& ads() { return game::runWide(AdsManager::Instance); }
}  // namespace

void TestAds::Button_ShowBanner() { ads().ShowBanner(); }

void TestAds::Button_HideBanner() { ads().HideBanner(); }

void TestAds::Button_ShowRectangle() { ads().ShowRectangle(); }

void TestAds::Button_HideRectangel() { ads().HideRectangle(); }

void TestAds::Button_ShowInterstitial() { ads().ShowInterstitial(); }

void TestAds::Button_ShowInterstitial2() { ads().ShowInterstitial(); }

void TestAds::Button_ShowRewarded() { ads().ShowRewarded([] {}, nullptr); }

void TestAds::Button_CompleteRewarded() {
    AdsImplement* adapter = ads().rewardedImplements.empty() ? nullptr : ads().rewardedImplements.front().get();
    // RewardedCompleted requests the next video and clears the stored action before running it, so
    // a second press pays nothing until another video is asked for.
    ads().RewardedCompleted(adapter);
}
