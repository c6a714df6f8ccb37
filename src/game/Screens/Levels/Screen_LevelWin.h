#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/Levels/Level.h"

namespace sr {
class Image;
class TextLabel;
}  // namespace sr

// The win panel (panel Win): the level's time and best time, its stars, and the reward that
// counts into the balance shortly after the panel opens.
class Screen_LevelWin : public sr::Behaviour {
public:
    std::string titleName;
    sr::Ref<sr::TextLabel> text_currentLevel;
    sr::Ref<sr::TextLabel> text_bestTime;
    sr::Ref<sr::TextLabel> text_currentTime;
    sr::Ref<sr::TextLabel> text_coinsGained;
    sr::Ref<sr::TextLabel> text_coinsDoubled;
    sr::Ref<sr::TextLabel> text_SavedPerson;
    sr::Ref<sr::SceneObject> buttonNewRecord;
    sr::Ref<sr::SceneObject> buttonDoubleCoins;
    std::vector<sr::Ref<sr::Image>> image_starFill;  // lit for the stars achieved
    std::vector<sr::Ref<sr::Image>> image_coinsPrefabList;
    std::vector<sr::Ref<sr::Image>> image_coinsPrefabListDouble;

    // Stores the best time and the stars, shows the times, pays the reward after 0.75 s and
    // counts the win; the second win ever asks for a rating.
    void Show(Level level, float levelTime, int coinGained, int achievedStars);
    int CoinsGained() const { return coinsGained; }

    void Button_NextLevelClicked();
    void Button_RestartClicked();
    void Button_HomeClicked();
    void Button_DoubleCoinsClicked() {}

    bool wantsFrame() const override { return false; }

private:
    sr::Routine AddCoinsAfterDelay();
    int coinsGained = 0;
};
