/*
 * Shows a finished level's result, records it, and leads on to the next level, a restart or the
 * main scene. Show stores time and stars at once, while the coins are paid by a routine a moment
 * later. The buttons share one loading helper, which takes the scene name from the app data.
 */
#include "game/Screens/Levels/Screen_LevelWin.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvRateManager.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"
#include "game/Showroom/Trade.h"

namespace {

using game::runWide;
using game::setText;

void loadThroughTransition(bool gameplay) {
    const AppDataManager& data = runWide(AppDataManager::Instance);
    const std::string scene = gameplay ? data.SCENE_GAMEPLAY : data.SCENE_MAIN;
    if (auto* loader = OrvSceneLoader::Instance.get()) loader->LoadScene(scene);
    else sr::Log::write("Screen_LevelWin: no scene loader for " + scene);
}

}  // namespace

void Screen_LevelWin::Show(Level level, float levelTime, int coinGained, int achievedStars) {
    coinsGained = coinGained;
    setText(text_coinsGained, std::to_string(coinsGained));

    LevelsManager& levels = runWide(LevelsManager::Instance);
    const float best = levels.GetLevelTime(level);
    // A stored time of 0 counts as no time yet. With a best of 42, a run of 50 leaves it alone and
    // a run of 40 replaces it. The label below reads the time back after this, so a new best shows
    // at once.
    if (best == 0 || levelTime < best) levels.SetLevelTime(level, levelTime);
    levels.SetLevelStarsAchieved(level, achievedStars);
    sr::Log::info("Level Time= " + GameManager::FormatToTimeString(levelTime));
    setText(text_currentTime, GameManager::FormatToTimeString(levelTime));
    setText(text_bestTime, GameManager::FormatToTimeString(levels.GetLevelTime(level)));
    // With 2 stars achieved, images 0 and 1 are switched on and the rest off.
    for (std::size_t k = 0; k < image_starFill.size(); ++k)
        if (auto* star = image_starFill[k].get()) star->object()->setActive(static_cast<int>(k) < achievedStars);

    // The routine reads coinsGained only after its wait, so the field must be set before this and
    // keep its value until then.
    startRoutine(AddCoinsAfterDelay());

    AppDataManager& data = runWide(AppDataManager::Instance);
    data.LEVEL_SESSIONS(data.LEVEL_SESSIONS() + 1);
    // Equality, not a minimum: the rating request comes when the count reaches 2, not at later
    // wins.
    if (data.LEVEL_SESSIONS() == 2) runWide(OrvRateManager::Instance).RateGame();
}

sr::Routine Screen_LevelWin::AddCoinsAfterDelay() {
    // Real time, so the reward is paid even at a time scale of 0.
    co_await sr::waitRealtime(0.75);
    Trade::LevelReward(coinsGained);
}

void Screen_LevelWin::Button_NextLevelClicked() {
    sr::Time::setTimeScale(1);
    LevelsManager& levels = runWide(LevelsManager::Instance);
    // Chosen before loading starts, so the gameplay scene finds the new level selected; a restart
    // leaves the selection as it is.
    levels.currentSelectedLevel = levels.GetNextLevel(runWide(AppDataManager::Instance).currentGameMode);
    loadThroughTransition(true);
    game::clickFeedback();
}

void Screen_LevelWin::Button_RestartClicked() {
    loadThroughTransition(true);
    game::clickFeedback();
}

void Screen_LevelWin::Button_HomeClicked() {
    sr::Time::setTimeScale(1);
    loadThroughTransition(false);
    game::clickFeedback();
}
