/*
 * Shows a scene's panels by switching their objects on and off, with the open ones on a stack.
 * onCreated collects the panels, and onFirstFrame then hides them all and opens the starting one.
 * From there a request by name or by object ends in OpenScreen, which pushes and activates a
 * panel, while Back pops the top and activates the one beneath.
 */
#include "game/Navigator/GUIManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/Navigator/OrvScreen.h"
#include "game/Common/OneInstance.h"

sr::Ref<GUIManager> GUIManager::Instance;

namespace {
// Null both for a null object and for one without the component, so callers need a single test.
OrvScreen* screenOf(const sr::SceneObject* panel) { return panel ? panel->get<OrvScreen>() : nullptr; }
}  // namespace

void GUIManager::onCreated() {
    game::takeInstance(Instance, this);

    panels.clear();
    // Panels sit directly under a canvas; a nested canvas is listed by the scene on its own.
    for (sr::Canvas* canvas : sr::Scene::current().findComponents<sr::Canvas>()) {
        for (sr::SceneObject* child : canvas->object()->children())
            if (child->get<OrvScreen>()) panels.emplace_back(child);
    }

    sr::Application::setTargetFrameRate(60);
}

void GUIManager::onFirstFrame() { StartGUI(); }

sr::SceneObject* GUIManager::findPanel(OrvScreenName screenName) const {
    for (const auto& p : panels) {
        const OrvScreen* s = screenOf(p.get());
        if (s && s->screenName == screenName) return p.get();
    }
    return nullptr;
}

void GUIManager::OpenScreenExplicitly(OrvScreenName screenName) {
    // With nothing open, as before StartGUI or after Back has closed the last panel, a request by
    // name is dropped without a log entry.
    if (navPanel.empty()) return;
    sr::SceneObject* found = findPanel(screenName);
    if (!found) {
        sr::Log::write(std::string("GUIManager: no panel ") + OrvScreenNameText(screenName) + " in this scene");
        return;
    }
    const sr::SceneObject* current = CURRENTPANEL();
    // Object names, not screen names: the panel is already current when its object is on top.
    if (current && current->name() == found->name()) return;
    OpenScreen(found);
}

void GUIManager::OpenScreen(sr::SceneObject* screenToOpen) {
    const OrvScreen* requested = screenOf(screenToOpen);
    if (!requested) {
        sr::Log::write(std::string("GUIManager: ") + (screenToOpen ? screenToOpen->name() : std::string("nothing")) +
                       " is not a panel");
        return;
    }
    // The argument only supplies a screen name: the first collected panel with that name is
    // opened, which may be a different object.
    sr::SceneObject* target = findPanel(requested->screenName);
    if (!target) {
        sr::Log::write(std::string("GUIManager: no panel ") + OrvScreenNameText(requested->screenName) +
                       " in this scene");
        return;
    }
    // The outgoing panel's hide handler runs before the incoming one's show handler.
    if (requested->fullScreen) hideCurrentPanel();
    // Pushed after the hide, because hideCurrentPanel acts on the top of the stack. A panel that
    // is not full screen leaves the one beneath active.
    navPanel.emplace_back(target);
    showCurrentPanel();
}

void GUIManager::Back() {
    if (navPanel.empty()) return;
    // Fetched before the pop, which removes the entry.
    sr::SceneObject* top = navPanel.back().get();
    navPanel.pop_back();
    if (top) top->setActive(false);
    showCurrentPanel();
}

sr::SceneObject* GUIManager::CURRENTPANEL() const { return navPanel.empty() ? nullptr : navPanel.back().get(); }

OrvScreenName GUIManager::CURRENTSCREENNAME() const {
    const OrvScreen* s = screenOf(CURRENTPANEL());
    // An empty stack also reads as Main, so this answer alone does not prove that a panel is open.
    return s ? s->screenName : OrvScreenName::Main;
}

void GUIManager::hideCurrentPanel() {
    if (sr::SceneObject* top = CURRENTPANEL()) top->setActive(false);
}

void GUIManager::showCurrentPanel() {
    if (sr::SceneObject* top = CURRENTPANEL()) top->setActive(true);
}

void GUIManager::StartGUI() {
    // Hidden first, so that only the starting panel shows, whatever the scene had active.
    for (auto& p : panels)
        if (sr::SceneObject* o = p.get()) o->setActive(false);
    navPanel.clear();
    for (auto& p : panels) {
        const OrvScreen* s = screenOf(p.get());
        // The first flagged panel in collection order wins; if none is flagged, the stack stays
        // empty.
        if (s && s->firstScreen) {
            navPanel.push_back(p);
            break;
        }
    }
    showCurrentPanel();
}
