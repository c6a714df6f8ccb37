/*
 * Shows the rectangle ad before asking for the interstitial, and takes only the rectangle away
 * again afterwards.
 */
#include "game/Screens/Menu/MenuPopUpAds.h"

#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"

namespace game {

void showPopUpAds() {
    AdsManager& ads = runWide(AdsManager::Instance);
    ads.ShowRectangle();
    ads.ShowInterstitial();
}

void hidePopUpAds() {
    runWide(AdsManager::Instance).HideRectangle();
}

}  // namespace game
