/*
 * Sets the message and looks up the animator at each showing. OK only raises the animator's Close
 * flag; the panel itself goes when Disable_Event runs.
 */
#include "game/Screens/Tutorial/Screen_SmallGirl_InfoPanel.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"
#include "game/Showroom/GameManager.h"

void Screen_SmallGirl_InfoPanel::onShown() {
    if (auto* t = text_Instruction.get()) t->text = string_CurrentInstruction;
    animator_Popup = object()->get<sr::AnimationController>();
}

void Screen_SmallGirl_InfoPanel::Button_OkClicked() {
    if (auto* anim = animator_Popup.get()) {
        anim->setBool("Close", true);
    } else {
        Disable_Event();  // no closing animation configured: close at once
    }
    game::clickFeedback();
}

void Screen_SmallGirl_InfoPanel::Disable_Event() {
    if (GameManager* gm = GameManager::Instance.get())
        if (auto* look = gm->fpsMainCamera ? gm->fpsMainCamera->get<SmoothMouseLook>() : nullptr) look->setEnabled(true);
    // Lowered again so that the next showing does not begin with Close still set.
    if (auto* anim = animator_Popup.get()) anim->setBool("Close", false);
    GUIManager* gui = GUIManager::Instance.get();
    // Stepping back only while this panel is current keeps a late call from closing another one.
    if (gui && gui->CURRENTPANEL() == object()) gui->Back();
}
