#include "game/Screens/Tutorial/Screen_FirstTutorial.h"

#include "game/Common/ShowHide.h"
#include "game/Services/ClickFeedback.h"
#include "game/State/AppDataManager.h"

void Screen_FirstTutorial::onShown() {
    if (AppDataManager* data = AppDataManager::Instance.get(); data && data->Tut_FirstScreen() == 1)
        game::openScreen(OrvScreenName::Hud);
}

void Screen_FirstTutorial::Button_OkClicked() {
    if (AppDataManager* data = AppDataManager::Instance.get()) data->Tut_FirstScreen(1);
    game::openScreen(OrvScreenName::Hud);
    game::clickFeedback();
}
