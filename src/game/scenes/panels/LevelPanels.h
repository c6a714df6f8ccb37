#pragma once

class GameManager;
namespace sr {
class SceneObject;
}

// Layouts of the level panels, one file each.
namespace game::panels {

// LevelSelect (main menu), opened by the main panel's Levels button.
sr::SceneObject* buildLevelSelect(sr::SceneObject* canvas);
// Win and Lose (gameplay); the win panel is wired to the controller's showLevelWin.
void buildLevelWin(sr::SceneObject* canvas, GameManager& gm);
void buildLevelFailed(sr::SceneObject* canvas);
// RatingPopUp (gameplay): asked for on the second win.
void buildRatingPopUp(sr::SceneObject* canvas);

}  // namespace game::panels
