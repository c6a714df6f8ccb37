#include "game/Screens/Menu/FreeCoins.h"

#include "game/Ads/AdsManager.h"
#include "game/State/AppDataManager.h"

namespace game {

void watchAdForFreeCoins() {
    // One action for every press: the mediator keeps what it is given until the ad closes.
    static const AdsAction completed = [] {
        if (auto* data = AppDataManager::Instance.get()) data->COINS(data->COINS() + data->freeCurrencyReward);
    };
    if (auto* ads = AdsManager::Instance.get()) ads->ShowRewarded(completed, nullptr);
}

}  // namespace game
