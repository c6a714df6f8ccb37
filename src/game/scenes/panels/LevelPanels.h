#pragma once

#include <functional>

class GameManager;
namespace sr {
class SceneObject;
class TextLabel;
}  // namespace sr

// Layouts of the level panels, one file each.
namespace game::panels {

// LevelSelect (main menu), opened by the main panel's Levels button.
sr::SceneObject* buildLevelSelect(sr::SceneObject* canvas);
// Win and Lose (gameplay); the win panel is wired to the controller's showLevelWin.
void buildLevelWin(sr::SceneObject* canvas, GameManager& gm);
void buildLevelFailed(sr::SceneObject* canvas);

// The rows the win and fail panels share (LevelResultRows.cpp): time and best time side by
// side from `top` down, the coins under them, and the row of home, restart and a third button.
struct ResultLabels {
    sr::TextLabel* currentTime;
    sr::TextLabel* bestTime;
    sr::TextLabel* coins;
};
ResultLabels resultRows(sr::SceneObject* box, float top);
// The rows, wired into the labels of a result panel's screen.
template <class Screen>
void resultRowsFor(Screen* screen, sr::SceneObject* box, float top) {
    const ResultLabels rows = resultRows(box, top);
    screen->text_currentTime = rows.currentTime;
    screen->text_bestTime = rows.bestTime;
    screen->text_coinsGained = rows.coins;
}
struct ThirdButton {
    const char* name;
    const char* caption;
    const char* picture;
    std::function<void()> action;
};
void resultButtons(sr::SceneObject* box, std::function<void()> home, std::function<void()> restart, ThirdButton third);

}  // namespace game::panels
