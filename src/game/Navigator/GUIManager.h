#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "game/Navigator/OrvScreenName.h"

// The screen navigator of a scene: collects the scene's panels, shows the first one and keeps
// the open panels on a stack whose top is the current panel.
class GUIManager : public sr::Behaviour {
public:
    static sr::Ref<GUIManager> Instance;

    std::vector<sr::Ref<sr::SceneObject>> panels;
    std::vector<sr::Ref<sr::SceneObject>> navPanel;  // back() is the top

    void OpenScreenExplicitly(OrvScreenName screenName);
    void OpenScreen(sr::SceneObject* screenToOpen);
    void Back();
    sr::SceneObject* CURRENTPANEL() const;
    OrvScreenName CURRENTSCREENNAME() const;
    void hideCurrentPanel();

    void onCreated() override;
    void onFirstFrame() override;
    bool wantsFrame() const override { return false; }

private:
    // The first collected panel with that name, or null.
    sr::SceneObject* findPanel(OrvScreenName screenName) const;
    void showCurrentPanel();
    void StartGUI();
};
