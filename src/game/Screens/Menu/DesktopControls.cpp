/*
 * Turns keyboard keys and window events into presses of the current panel's own buttons, so that a
 * key and the matching button do the same work. Each frame polls four keys, and each handler asks
 * the navigator for its current screen or panel and does nothing without one. The window's close
 * and focus handlers are registered once a component is created and reach it through a file-level
 * reference, which the newest component takes over.
 */
#include "game/Screens/Menu/DesktopControls.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/Screens/Menu/Screen_Exit.h"
#include "game/Screens/Menu/Screen_Main.h"
#include "game/Screens/Menu/Screen_Pause.h"
#include "game/Screens/Trade/Screen_Finances.h"
#include "game/Screens/Hud/Screen_GameplayHUD.h"
#include "game/Screens/Utility/Screen_RatingPopUp.h"
#include "game/Screens/Settings/Screen_Settings.h"
#include "game/Common/ShowHide.h"
#include "game/Navigator/OpenScreen.h"
#include "game/Screens/Menu/TopBar.h"
#include "game/Screens/Utility/Screen_InternetCheck.h"
#include "game/Screens/Utility/Screen_PrivacyPolicy.h"
#include "game/Screens/Utility/Screen_Store.h"
#include "game/Showroom/GameManager.h"

namespace {
// The scene's controls; the window's handlers go through it, so that whichever of an old and a
// new scene's controls goes last, the handlers reach the live one.
sr::Ref<DesktopControls> active;
}  // namespace

void DesktopControls::onCreated() {
    active = this;
    // The handler captures no component and looks up the live one on each call. With none alive it
    // returns false, which lets the window close.
    sr::Application::setCloseHandler([] {
        DesktopControls* c = active.get();
        return c && c->CloseRequested();
    });
    sr::Application::setFocusLostHandler([] {
        if (DesktopControls* c = active.get()) c->FocusLost();
    });
}

void DesktopControls::onDestroyed() {
    // When a new scene's controls were created before the old ones go, the reference already
    // points to the new ones; clearing it regardless would cut the window handlers off from them.
    if (active.get() == this) active = nullptr;
}

void DesktopControls::onFrame() {
    if (sr::Input::getKeyDown(sr::Key::Escape)) Back();
    if (sr::Input::getKeyDown(sr::Key::Pause)) PauseKey();
    if (sr::Input::getKeyDown(sr::Key::F1)) ControlsKey();
    if (sr::Input::getKeyDown(sr::Key::Finances)) FinancesKey();
}

void DesktopControls::ControlsKey() {
    GUIManager* gui = GUIManager::Instance.get();
    // The loader is excluded so that the controls page can't be put on top of a scene load in
    // progress.
    if (!gui || gui->CURRENTSCREENNAME() == OrvScreenName::Loader) return;
    if (gui->CURRENTSCREENNAME() == OrvScreenName::Controls) gui->Back();
    else gui->OpenScreenExplicitly(OrvScreenName::Controls);
}

// Acts by the component found on the current panel: the finances panel is closed through its own
// back button, and a panel not listed here ignores the key.
void DesktopControls::FinancesKey() {
    GUIManager* gui = GUIManager::Instance.get();
    sr::SceneObject* panel = gui ? gui->CURRENTPANEL() : nullptr;
    if (!panel) return;
    if (auto* finances = panel->get<Screen_Finances>()) {
        finances->Button_BackClicked();
    } else if (auto* hud = panel->get<Screen_GameplayHUD>()) {
        // As from the pause panel: the showroom pauses underneath.
        hud->Button_PauseClicked();
        gui->OpenScreenExplicitly(OrvScreenName::Finances);
    } else if (panel->get<Screen_Main>() || panel->get<Screen_Pause>()) {
        gui->OpenScreenExplicitly(OrvScreenName::Finances);
    }
}

void DesktopControls::PauseKey() {
    GUIManager* gui = GUIManager::Instance.get();
    sr::SceneObject* panel = gui ? gui->CURRENTPANEL() : nullptr;
    if (!panel) return;
    if (auto* hud = panel->get<Screen_GameplayHUD>()) hud->Button_PauseClicked();
    else if (auto* pause = panel->get<Screen_Pause>()) pause->Button_ResumeClicked();
}

void DesktopControls::Back() {
    GUIManager* gui = GUIManager::Instance.get();
    sr::SceneObject* panel = gui ? gui->CURRENTPANEL() : nullptr;
    if (!panel) return;
    if (panel->get<Screen_Main>()) {
        // The top bar's back button opens the exit question while the main panel is current, so
        // both branches lead to it; the direct call serves a scene without a top bar.
        if (auto* top = TopBar::Instance.get()) top->Button_BackClicked();
        else gui->OpenScreenExplicitly(OrvScreenName::Exit);
    } else if (auto* hud = panel->get<Screen_GameplayHUD>()) {
        hud->Button_PauseClicked();
    } else if (auto* pause = panel->get<Screen_Pause>()) {
        pause->Button_ResumeClicked();
    } else if (auto* exit = panel->get<Screen_Exit>()) {
        exit->Button_NoClicked();
    } else if (auto* settings = panel->get<Screen_Settings>()) {
        settings->Button_CloseClicked();
    } else if (auto* store = panel->get<Screen_Store>()) {
        store->Button_CloseClicked();
    } else if (auto* rating = panel->get<Screen_RatingPopUp>()) {
        rating->Button_NotNowClicked();
    } else if (auto* privacy = panel->get<Screen_PrivacyPolicy>()) {
        privacy->Button_Back();
    } else if (auto* offline = panel->get<Screen_InternetCheck>()) {
        offline->Button_RetryClicked();  // the only way past this panel is a network
    } else if (gui->navPanel.size() > 1 && gui->CURRENTSCREENNAME() != OrvScreenName::Loader) {
        // Panels without a branch of their own are simply popped, but the last panel on the stack
        // stays, and so does the loader.
        gui->Back();
    }
}

bool DesktopControls::CloseRequested() {
    // A GameManager exists in gameplay, where the close goes ahead without a question.
    if (GameManager::Instance) return false;
    GUIManager* gui = GUIManager::Instance.get();
    // A second close while the question is open means it.
    if (!gui || gui->CURRENTSCREENNAME() == OrvScreenName::Exit) return false;
    gui->OpenScreenExplicitly(OrvScreenName::Exit);
    // The screen name is read again because only a question that really opened may hold the close
    // back; otherwise the window would refuse to close with nothing shown to answer.
    return gui->CURRENTSCREENNAME() == OrvScreenName::Exit;
}

void DesktopControls::FocusLost() {
    GUIManager* gui = GUIManager::Instance.get();
    if (!GameManager::Instance || !gui) return;
    sr::SceneObject* panel = gui->CURRENTPANEL();
    // Pauses only from the gameplay display. With the pause panel or another panel already on top,
    // losing focus changes nothing.
    if (auto* hud = panel ? panel->get<Screen_GameplayHUD>() : nullptr) hud->Button_PauseClicked();
}
