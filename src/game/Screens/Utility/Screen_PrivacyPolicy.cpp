/*
 * Showing the notice returns the time scale to 1 and sets the policy id to 1 before the buttons
 * are chosen.
 */
#include "game/Screens/Utility/Screen_PrivacyPolicy.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Common/OneInstance.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/State/AppDataManager.h"

void Screen_PrivacyPolicy::onShown() {
    sr::Time::setTimeScale(1);
    AppDataManager& data = game::runWide(AppDataManager::Instance);
    data.PRIVACY_POLICY_ID(1);
    const bool accept = data.isPrivacyAccept;
    // The two calls take opposite values: accept shows when isPrivacyAccept is true, close when it
    // is false.
    game::showObject(button_Accept, accept);
    game::showObject(button_Close, !accept);
}

void Screen_PrivacyPolicy::Button_Back() {
    if (auto* gui = GUIManager::Instance.get()) gui->Back();
}
