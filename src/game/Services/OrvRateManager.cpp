#include "game/Services/OrvRateManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/Common/OneInstance.h"
#include "game/Navigator/GUIManager.h"
#include "game/Navigator/OrvScreenName.h"

sr::Ref<OrvRateManager> OrvRateManager::Instance;

void OrvRateManager::onCreated() {
    game::takeInstance(Instance, this);
    object()->keepAcrossScenes();
}

void OrvRateManager::RateGame() {
    GUIManager* gui = GUIManager::Instance.get();
    if (!gui) return;
    // Opening the pop-up that is already current changes nothing; either way it is on top now.
    gui->OpenScreenExplicitly(OrvScreenName::RatingPopUp);
    sr::SceneObject* top = gui->CURRENTPANEL();
    if (top && showPanel) showPanel(*top, sr::Application::identifier());
}
