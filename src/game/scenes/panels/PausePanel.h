#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The pause panel, Pause, until its own screen is written: resume goes back to the game.
void buildPausePanel(sr::SceneObject* canvas);

}  // namespace game
