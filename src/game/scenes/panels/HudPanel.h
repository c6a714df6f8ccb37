#pragma once

namespace sr {
class SceneObject;
}
class GameManager;

namespace game {

// The heads-up display, panel Hud, first of the gameplay canvas: the balance, the pause and
// free-coin buttons, and every context button, hint and label the gameplay controller refers
// to (filled into its fields).
void buildHudPanel(sr::SceneObject* canvas, GameManager& gm);

}  // namespace game
