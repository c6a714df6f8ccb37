/*
 * Each showing starts a countdown that ends in Disable_Event, which re-enables the look control
 * and then steps back.
 */
#include "game/Screens/Tutorial/Screen_SmallGirlPanel.h"

#include "engine/core/SceneObject.h"
#include "game/Cameras/SmoothMouseLook.h"
#include "game/Navigator/GUIManager.h"
#include "game/Showroom/GameManager.h"

void Screen_SmallGirlPanel::onShown() { startRoutine(CloseLater()); }

sr::Routine Screen_SmallGirlPanel::CloseLater() {
    // Waits in real time, so a changed game time scale neither shortens nor prolongs the pop-up.
    co_await sr::waitRealtime(showFor);
    Disable_Event();
}

void Screen_SmallGirlPanel::Disable_Event() {
    if (GameManager* gm = GameManager::Instance.get())
        if (auto* look = gm->fpsMainCamera ? gm->fpsMainCamera->get<SmoothMouseLook>() : nullptr) look->setEnabled(true);
    GUIManager* gui = GUIManager::Instance.get();
    if (gui && gui->CURRENTPANEL() == object()) gui->Back();
}
