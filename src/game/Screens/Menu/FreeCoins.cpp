#include "game/Screens/Menu/FreeCoins.h"

#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Showroom/Trade.h"

namespace game {

void watchAdForFreeCoins() {
    // One action for every press: the mediator keeps what it is given until the ad closes.
    static const AdsAction completed = [] { Trade::FreeCoins(); };
    runWide(AdsManager::Instance).ShowRewarded(completed, nullptr);
}

}  // namespace game
