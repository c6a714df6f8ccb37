#pragma once
#include "game/Navigator/GUIManager.h"

namespace game {

// Opens a panel by name on the scene's navigator, if there is one.
inline void openScreen(OrvScreenName name) {
    if (auto* gui = GUIManager::Instance.get()) gui->OpenScreenExplicitly(name);
}

}  // namespace game
