#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class TextLabel;
}

// The fail panel (panel Lose): the level, its best time and the time of this try; a rewarded
// video continues the level, or the player restarts it or goes home.
class Screen_LevelFailed : public sr::Behaviour {
public:
    std::string titleName;
    sr::Ref<sr::TextLabel> text_levelNumber;
    sr::Ref<sr::TextLabel> text_bestTime;
    sr::Ref<sr::TextLabel> text_currentTime;
    sr::Ref<sr::TextLabel> text_coinsGained;

    void Button_WatchVideoClicked();
    void Button_RestartClicked();
    void Button_HomeClicked();

    void onShown() override;
    bool wantsFrame() const override { return false; }
};
