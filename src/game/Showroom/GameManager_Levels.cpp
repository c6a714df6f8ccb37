// GameManager: level results. Completion opens the win panel and moves progression on;
// failure stops time behind the fail panel; revive returns to the level.
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Levels/LevelsManager.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"

namespace {
void playSound(SoundType sound) { game::runWide(OrvSoundManager::Instance).Play(sound); }
}  // namespace

void GameManager::CoinsPicked() { collectedCoin += 10; }
void GameManager::PauseGame() { isPaused = true; }
void GameManager::ResumeGame() { isPaused = false; }

void GameManager::onFrame() {
    // isPaused is not tested here: a time scale of 0 holds the count, PauseGame alone does not.
    // After ReviveGame the count carries on from its old value.
    if (Instance.get() != this || isLevelComplete || isLevelFailed) return;
    playedTime += static_cast<float>(sr::Time::deltaTime());
}

void GameManager::LevelCompleted() {
    if (isLevelComplete) return;
    // Raised before the 0.2 s wait, so a second call starts no second panel and onFrame adds no
    // time during it.
    isLevelComplete = true;
    startRoutine(OpenLevelWinScreen());
    playSound(SoundType::SmallPopup);
}

sr::Routine GameManager::OpenLevelWinScreen() {
    co_await sr::waitRealtime(0.2);
    sr::Time::setTimeScale(1);
    game::openScreen(OrvScreenName::Win);
    // The arguments in their stated order: the reward draws before the stars are read.
    const float levelTime = PlayedTime();
    const int coins = EarnCoins();
    const int stars = AchievedStars();
    if (showLevelWin) showLevelWin(selectedLevel, levelTime, coins, stars);
    else sr::Log::write("GameManager: no win panel to show the result on");
    // Comes after the reward: EarnCoins asks the same manager for the level's index, so
    // progression moves on only once that is done.
    game::runWide(LevelsManager::Instance).LevelCompleted();
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->Success();
    game::showObject(cenfitiParticle, true);
}

void GameManager::BabyAttack() {
    if (auto* camera = fpsMainCamera.get())
        if (auto* look = camera->get<SmoothMouseLook>()) look->setEnabled(false);
    LevelFailed();
}

void GameManager::LevelFailed() {
    if (isLevelComplete) return;
    startRoutine(FailDelay());
    isPaused = true;
    // Set now, not after FailDelay's 2 s, so the played time stops at the failure itself.
    isLevelFailed = true;
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->Failure();
}

sr::Routine GameManager::FailDelay() {
    co_await sr::waitRealtime(2.0);
    game::openScreen(OrvScreenName::Lose);
    playSound(SoundType::Button2);
    // Time stops last, once the panel is open. ReviveGame or the next scene's onCreated sets the
    // scale back to 1.
    sr::Time::setTimeScale(0);
}

void GameManager::ReviveGame() {
    isLevelFailed = false;
    timer = selectedLevel->levelTime;
    isPaused = false;
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    sr::Time::setTimeScale(1);
    // The look control the failure took comes back: a revived player without it could only
    // walk the way the hit left them facing, into the next pass of what hit them.
    if (auto* camera = fpsMainCamera.get())
        if (auto* look = camera->get<SmoothMouseLook>()) look->setEnabled(true);
}

int GameManager::AchievedStars() const {
    const float t = timer;
    const float budget = selectedLevel->levelTime;
    const float a = std::trunc(t * 80.0f / 100.0f);
    if (budget <= a) return 3;
    const float b = std::trunc(t * 50.0f / 100.0f);
    if (budget <= b) return 2;
    return 1;
}

int GameManager::EarnCoins() {
    const LevelType type = selectedLevel->type;  // the index lookup below sets it to EASY
    const int index = game::runWide(LevelsManager::Instance).GetLevelIndex(selectedLevel);
    const int r = sr::Random::range(10, 50);
    const int m = type == LevelType::EASY ? 100 : 150;
    earnCoins = (index + 1) * m + r * AchievedStars();
    return earnCoins;
}

std::string GameManager::FormatToTimeString(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Whole seconds of the duration; hours wrap within a day.
    const auto total = static_cast<long long>(std::floor(static_cast<double>(seconds)));
    // 93784.6 s is floored to 93784: 26 hours wrap to 2, then 3 minutes and 4 seconds, giving
    // 02:03:04.
    const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    return buf;
}
