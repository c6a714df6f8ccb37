/*
 * Shows the narrator message that matches the panel status set beforehand. The same status,
 * together with the stored ClientViewCamera flag, decides whether an OK press advances the client
 * introduction or just returns to the display. Showing the panel again does not reset the press
 * count.
 */
#include "game/Screens/Tutorial/Screen_GirlBigPanel.h"

#include "engine/ui/TextLabel.h"
#include "game/Common/ShowHide.h"
#include "game/Services/ClickFeedback.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Showroom/ClientController.h"
#include "game/Showroom/GameManager.h"
#include "game/Showroom/RampHandler.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/StoredKeys.h"

namespace {
// The guided first client is always this template.
constexpr std::size_t kFirstClientTemplate = 2;
}  // namespace

void Screen_GirlBigPanel::onShown() {
    const std::size_t i = currentPanelStatus == CurrentPanel::VehiclePurchased ? 1 : 0;
    if (auto* t = text_CurrentPanel.get()) t->text = string_CurrentInstruction[i];
    game::runWide(OrvSoundManager::Instance).Play(SoundType::Achievement);
}

void Screen_GirlBigPanel::onHidden() {
    if (auto* t = text_CurrentPanel.get()) t->text.clear();
}

void Screen_GirlBigPanel::Button_OkClicked() {
    if (currentPanelStatus == CurrentPanel::VehiclePurchased && game::stored::ClientViewCamera.read() == 0) {
        // The first press reads 0, swaps in message 2 and returns early, so the panel stays open
        // without click feedback. The second reads 1 and goes on to the display.
        const int c = count++;
        if (c == 0) {
            if (auto* t = text_CurrentPanel.get()) t->text = string_CurrentInstruction[2];
            return;
        }
        if (c == 1) {
            // Stored before the client is created, so the introduction counts as done even when
            // there is no manager or ramp.
            game::stored::ClientViewCamera.write(1);
            GameManager* gm = GameManager::Instance.get();
            RampHandler* ramp = gm && gm->currentRamp ? gm->currentRamp->get<RampHandler>() : nullptr;
            if (gm && ramp) {
                if (ClientController* client = gm->CreateClient(kFirstClientTemplate, *ramp, gm->firstClientPosition.get()))
                    client->startRoutine(client->Move_Client_Delay(0.1f));
                gm->SetCamera_OnClient();
            }
        }
    }
    game::openScreen(OrvScreenName::Hud);
    game::clickFeedback();
}
