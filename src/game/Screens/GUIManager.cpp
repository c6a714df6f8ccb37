// Placeholder bodies; the navigator is being written.
#include "game/Screens/GUIManager.h"

sr::Ref<GUIManager> GUIManager::Instance;
void GUIManager::OpenScreenExplicitly(OrvScreenName) {}
void GUIManager::OpenScreen(sr::SceneObject*) {}
void GUIManager::Back() {}
// The empty test comes first, because back() on an empty vector is undefined behaviour.
sr::SceneObject* GUIManager::CURRENTPANEL() const { return navPanel.empty() ? nullptr : navPanel.back().get(); }
OrvScreenName GUIManager::CURRENTSCREENNAME() const { return OrvScreenName::Main; }
void GUIManager::hideCurrentPanel() {}
void GUIManager::onCreated() {
    // The first navigator created takes the slot; a later one leaves it alone while it is held.
    if (!Instance) Instance = this;
}
void GUIManager::onFirstFrame() {}
void GUIManager::clearStack() {}
void GUIManager::showCurrentPanel() {}
void GUIManager::StartGUI() {}
