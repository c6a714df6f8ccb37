#include "game/Screens/Menu/MenuPopUpAds.h"

#include "game/Ads/AdsManager.h"

namespace game {

void showPopUpAds() {
    if (auto* ads = AdsManager::Instance.get()) {
        ads->ShowRectangle();
        ads->ShowInterstitial();
    }
}

void hidePopUpAds() {
    if (auto* ads = AdsManager::Instance.get()) ads->HideRectangle();
}

}  // namespace game
