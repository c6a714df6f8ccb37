/*
 * Fills each row of the controls page with the current key and pad names, and leaves through the
 * navigator.
 */
#include "game/Screens/Menu/Screen_Controls.h"

#include <string>

#include "engine/ui/TextLabel.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"

// Read every time it shows: the player may have rebound a key since.
void Screen_Controls::onShown() {
    for (const BoundRow& row : boundRows) {
        std::string keys, pad;
        for (sr::KeyAction a : row.actions) {
            // Names are joined by single spaces with none in front, so two actions on W and S read
            // "W S".
            keys += (keys.empty() ? "" : " ") + sr::KeyBindings::key(a);
            const std::string& b = sr::KeyBindings::padButton(a);
            if (!b.empty()) pad += (pad.empty() ? "" : " ") + b;
        }
        game::setText(row.text_Key, keys);
        if (!pad.empty()) game::setText(row.text_Pad, pad);
    }
}

void Screen_Controls::Button_CloseClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
