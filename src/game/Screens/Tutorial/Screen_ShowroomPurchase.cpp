#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"

#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/ShowroomName.h"
#include "game/State/StoredKeys.h"

namespace stored = game::stored;

void Screen_ShowroomPurchase::Button_Save_ShowRoomName_Clicked() {
    // The panel is part of the gameplay scene, whose controller knows the price.
    assert(GameManager::Instance && "the naming panel belongs to the gameplay scene");
    GameManager& gm = *GameManager::Instance.get();
    const std::string name = input_ShowRoomName ? input_ShowRoomName->text() : std::string();

    if (gm.trade.BuyShowroom(name).done()) {
        if (auto* label = gm.text_ShowRoomName.get()) label->text = ShowroomName::Shown();
        if (auto* b = gm.button_PurchaseShowRoom.get()) b->object()->setActive(false);
        if (auto* zone = gm.trigger_DoorOpen.get()) zone->setActive(true);
        // The showroom is the player's now: its for-sale sign goes at once, not at the next load.
        if (auto* sign = gm.showRoomPurchase.get()) sign->setActive(false);
        game::openScreen(OrvScreenName::Hud);
    } else {
        if (auto* warning = text_Warning.get()) warning->text = message_Warnig;
        if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->HeavyImpact();
    }

    gm.canPlayerMove = true;
    game::clickFeedback();
}

void Screen_ShowroomPurchase::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    // The sign's zone stopped the player; one who does not buy yet must be able to walk on.
    if (GameManager* gm = GameManager::Instance.get()) gm->canPlayerMove = true;
    game::clickFeedback();
}
