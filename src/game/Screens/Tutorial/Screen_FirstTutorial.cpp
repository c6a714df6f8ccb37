/*
 * Replaces the welcome with the display by one route, PassOn, reached from the OK press or
 * straight from showing when the stored flag is already 1.
 */
#include "game/Screens/Tutorial/Screen_FirstTutorial.h"

#include <algorithm>

#include "game/Common/ShowHide.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/StoredKeys.h"

void Screen_FirstTutorial::onShown() {
    if (game::stored::Tut_FirstScreen.read() == 1) PassOn();
}

void Screen_FirstTutorial::Button_OkClicked() {
    game::stored::Tut_FirstScreen.write(1);
    PassOn();
    game::clickFeedback();
}

void Screen_FirstTutorial::PassOn() {
    // The display is opened before the welcome is erased from the stack, and the size check keeps
    // a lone entry from being removed.
    game::openScreen(OrvScreenName::Hud);
    // The welcome is over for good: going back from the display never returns to it.
    if (GUIManager* gui = GUIManager::Instance.get(); gui && gui->navPanel.size() > 1)
        std::erase_if(gui->navPanel, [this](const sr::Ref<sr::SceneObject>& p) { return p.get() == object(); });
}
