#pragma once
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"

namespace game {

// The ending of every button press: the click sound and a medium haptic impact.
inline void clickFeedback() {
    runWide(OrvSoundManager::Instance).Play(SoundType::BUTTON);
    if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->MediumImpact();
}

// A button that only opens a panel: the panel, by name, then the press's feedback.
inline void openScreenOnClick(OrvScreenName name) {
    openScreen(name);
    clickFeedback();
}

}  // namespace game
