// The level's coins and pause state; the level timer, completion and failure join them here.
#include "game/Showroom/GameManager.h"

void GameManager::CoinsPicked() { collectedCoin += 10; }
void GameManager::PauseGame() { isPaused = true; }
void GameManager::ResumeGame() { isPaused = false; }
