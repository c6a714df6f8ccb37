#include "game/Screens/Tutorial/Screen_ShowroomPurchase.h"
#include "game/Services/ClickFeedback.h"

#include "engine/core/SceneObject.h"
#include "engine/store/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldLabel.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Showroom/GameManager.h"
#include "game/State/AppDataManager.h"

namespace {

using game::clickFeedback;
}  // namespace

void Screen_ShowroomPurchase::Button_Save_ShowRoomName_Clicked() {
    GameManager* gm = GameManager::Instance.get();
    AppDataManager* data = AppDataManager::Instance.get();
    const std::string name = input_ShowRoomName ? input_ShowRoomName->text() : std::string();

    if (!name.empty()) {
        auto& store = sr::StoredSettings::current();
        if (data) {
            data->SHOWROOM_NAME(name);
            data->SHOWROOM_PurchasedId(1);
        } else {
            store.setString("SHOWROOM_NAME", name);
            store.setInt("SHOWROOM_PurchasedId", 1);
        }
        if (gm) {
            if (auto* label = gm->text_ShowRoomName.get())
                label->text = data ? data->SHOWROOM_NAME() : store.getString("SHOWROOM_NAME", name);
            if (auto* b = gm->button_PurchaseShowRoom.get()) b->object()->setActive(false);
            if (auto* zone = gm->trigger_DoorOpen.get()) zone->setActive(true);
            // The showroom is the player's now: its for-sale sign goes at once, not at the next load.
            if (auto* sign = gm->showRoomPurchase.get()) sign->setActive(false);
        }
        const int price = gm ? gm->showRoomPrice : 40000;
        if (data) data->COINS(data->COINS() - price);
        if (auto* gui = GUIManager::Instance.get()) gui->OpenScreenExplicitly(OrvScreenName::Hud);
    } else {
        if (auto* warning = text_Warning.get()) warning->text = message_Warnig;
        if (auto* haptics = OrvVibrationsManager::Instance.get()) haptics->HeavyImpact();
    }

    if (gm) gm->canPlayerMove = true;
    clickFeedback();
}

void Screen_ShowroomPurchase::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    // The sign's zone stopped the player; one who does not buy yet must be able to walk on.
    if (GameManager* gm = GameManager::Instance.get()) gm->canPlayerMove = true;
    clickFeedback();
}
