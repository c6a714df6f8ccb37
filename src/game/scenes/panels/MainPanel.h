#pragma once

namespace sr {
class SceneObject;
}

namespace game {

// The main panel, Main, first of the main menu, until its own screen is written: the title and
// the play button, which selects the next level and goes to the showroom.
void buildMainPanel(sr::SceneObject* canvas);

}  // namespace game
