#pragma once

namespace game {

// The free-coins reward of the menus: a rewarded video that, once watched, adds
// AppDataManager::freeCurrencyReward to the balance read at that moment. Nothing without an ad.
void watchAdForFreeCoins();

}  // namespace game
