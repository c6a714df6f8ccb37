/*
 * Fills the fail panel from the selected level when it is shown and handles its three ways out.
 * Restart and home share leave(), which restores the time scale and loads a scene directly, while
 * the rewarded video stays in the scene and asks GameManager to revive the game.
 */
#include "game/Screens/Levels/Screen_LevelFailed.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/Ads/AdsManager.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Levels/LevelsManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"

namespace {

using game::runWide;
using game::setText;

// Restart and home: at once, without the transition, since time stands still behind this panel.
void leave(bool gameplay) {
    sr::Time::setTimeScale(1);
    const AppDataManager& data = runWide(AppDataManager::Instance);
    sr::Engine::current().scenes().load(gameplay ? data.SCENE_GAMEPLAY : data.SCENE_MAIN);
    game::clickFeedback();
}

}  // namespace

void Screen_LevelFailed::onShown() {
    LevelsManager& levels = runWide(LevelsManager::Instance);
    auto* gm = GameManager::Instance.get();
    Level level = levels.currentSelectedLevel;
    // The level index counts from 0 and the label from 1, so index 4 reads "5".
    setText(text_levelNumber, std::to_string(levels.GetLevelIndex(level) + 1));
    setText(text_bestTime, GameManager::FormatToTimeString(levels.GetLevelTime(level)));
    setText(text_coinsGained, "0");
    // The time actually played, as the win panel shows it; timer keeps its configured value.
    setText(text_currentTime, GameManager::FormatToTimeString(gm ? gm->PlayedTime() : 0.0f));
    runWide(OrvSoundManager::Instance).Play(SoundType::Button2);
}

void Screen_LevelFailed::Button_WatchVideoClicked() {
    runWide(AdsManager::Instance).ShowRewarded(
            [] {
                // GameManager is looked up when the reward arrives, not when the button is
                // pressed, so nothing is revived if it has gone by then.
                if (auto* gm = GameManager::Instance.get()) gm->ReviveGame();
            },
            nullptr);
}

void Screen_LevelFailed::Button_RestartClicked() { leave(true); }

void Screen_LevelFailed::Button_HomeClicked() { leave(false); }
