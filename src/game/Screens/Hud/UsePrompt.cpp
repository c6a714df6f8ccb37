/*
 * Picks the object the use action would take and marks it with an outline and a label. Each frame
 * a cheap distance test decides whether the use ray is worth asking for, and the result goes to
 * Aim, which moves the marking from the old target to the new one. Hiding the prompt goes through
 * Aim too, so no outline stays behind.
 */
#include "game/Screens/Hud/UsePrompt.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/platform/KeyBindings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/Common/ShowHide.h"
#include "game/Props/PickableItem.h"
#include "game/Showroom/GameManager.h"

namespace {

// A pick-up's volume reaches this far from its centre (the safe's corners).
constexpr float kPickUpRadius = 1.2f;

}  // namespace

void UsePrompt::onFrame() {
    GameManager* gm = GameManager::Instance.get();
    sr::SceneObject* body = gm ? gm->fpsPlayer.get() : nullptr;
    auto* input = body ? body->get<sr::FirstPersonInput>() : nullptr;
    if (!input) return Aim(nullptr);
    const sr::SceneObject* eye = input->view ? input->view.get() : body;
    const glm::vec3 from = eye->transform().position();
    // Positions are compared at the centre, so the radius is added: a use distance of 2 gives a
    // reach of 3.2.
    const float reach = input->useDistance + kPickUpRadius;
    const auto& items = sr::Scene::current().componentsOfType<PickableItem>();
    const bool near = std::any_of(items.begin(), items.end(), [&](const PickableItem* p) {
        return p->object()->activeInScene() && glm::distance(p->object()->transform().position(), from) <= reach;
    });
    Aim(near ? input->usableAhead() : nullptr);
}

void UsePrompt::onHidden() { Aim(nullptr); }

void UsePrompt::Aim(sr::SceneObject* now) {
    // An unchanged target ends here, so materials and label are touched only on a change.
    if (now == target_.get()) return;
    Outline(target_.get(), false);
    Outline(now, true);
    target_ = sr::Ref<sr::SceneObject>(now);
    if (sr::TextLabel* label = text_UsePrompt.get()) {
        // The pad's button while a pad was used last, the key otherwise.
        label->text = sr::KeyBindings::prompt(sr::KeyAction::Use) + ": take";
        game::showObject(text_UsePrompt, now != nullptr);
    }
}

void UsePrompt::Outline(sr::SceneObject* o, bool on) const {
    if (!o || !outlineMaterial) return;
    std::vector<sr::MeshRenderer*> meshes = o->getAllInChildren<sr::MeshRenderer>();
    for (sr::MeshRenderer* m : meshes) {
        auto& list = m->materials;
        // Erasing before adding keeps the layer from being listed twice on a mesh, and serves to
        // remove it when `on` is false.
        std::erase(list, outlineMaterial);
        if (on) list.push_back(outlineMaterial);
    }
}
