/*
 * Back gives its click feedback even when no navigator exists, while a hire press changes nothing
 * and stays silent.
 */
#include "game/Screens/Tutorial/Screen_ChooseGuard.h"

#include "game/Navigator/GUIManager.h"
#include "game/Services/ClickFeedback.h"

void Screen_ChooseGuard::Button_GuardHireCliked(int /*guardNumber*/) {}

void Screen_ChooseGuard::Button_BackClicked() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
    game::clickFeedback();
}
