/*
 * Shows and hides the menu's bottom bar and handles its three buttons: store and settings open a
 * screen through the navigator, while more games leaves the navigator alone and hands the
 * configured address to the platform to open.
 */
#include "game/Screens/Menu/BottomBar.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Services/ClickFeedback.h"
#include "game/Common/OneInstance.h"

sr::Ref<BottomBar> BottomBar::Instance;

void BottomBar::onCreated() { game::takeInstance(Instance, this); }

void BottomBar::Show() { object()->setActive(true); }
void BottomBar::Hide() { object()->setActive(false); }

void BottomBar::Button_StoreClicked() { game::openScreenOnClick(OrvScreenName::Store); }

void BottomBar::Button_SettingsClicked() { game::openScreenOnClick(OrvScreenName::Settings); }

void BottomBar::Button_MoreGameClicked() {
    game::clickFeedback();
    sr::Application::openURL(storeSearchAddress);
}
