#pragma once

class GameManager;

// The gameplay canvas: the heads-up display panel "Hud" with every button, hint and label the
// gameplay controller refers to (filled into its fields), and the plain panels the controller
// and the connection watch open (Store, InternetCheck).
namespace game {

void buildGameplayCanvas(GameManager& gm);

}  // namespace game
