/*
 * Connects the GameHooks functions to the game's own objects, so that callers can move, steer and
 * query the player without knowing its classes. The hooks keep no pointers: each call looks up the
 * body, its input or the GUIManager again, so a scene change leaves nothing stale behind.
 */
#include "headless/GameBindings.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "game/Screens/GUIManager.h"
#include "headless/GameHooks.h"

namespace sr::app {
namespace {

// The player's body: the object tagged "Player" that carries the walking component.
FirstPersonWalker* playerBody() {
    // Tagged objects without the walking component are skipped; the first one that has it wins.
    for (SceneObject* o : Scene::current().findAllWithTag("Player"))
        if (auto* w = o->get<FirstPersonWalker>()) return w;
    return nullptr;
}

FirstPersonInput* playerInput() {
    auto* body = playerBody();
    if (!body) return nullptr;
    if (auto* in = body->object()->get<FirstPersonInput>()) return in;
    // The input may sit elsewhere in the player's hierarchy, so the search widens from the body's
    // object to everything below its root.
    return body->object()->root()->getInChildren<FirstPersonInput>();
}

}  // namespace

void installGameBindings() {
    auto& h = GameHooks::get();
    h.navigatorStack = []() -> std::optional<std::vector<std::string>> {
        // No GUIManager gives nullopt, while a manager with no panels gives an empty list;
        // currentPanel reports the two differently.
        GUIManager* gui = GUIManager::Instance.get();
        if (!gui) return std::nullopt;
        std::vector<std::string> names;
        for (auto& p : gui->navPanel)
            if (p) names.push_back(p->name());
        return names;
    };
    h.placePlayer = [](const glm::vec3& p) {
        auto* body = playerBody();
        if (!body) return false;
        body->placeAt(p);
        return true;
    };
    h.playerPosition = []() -> std::optional<glm::vec3> {
        auto* body = playerBody();
        if (!body) return std::nullopt;
        return body->object()->transform().position();
    };
    // The walk direction comes in world space; the body walks relative to its own heading.
    h.setWalkInput = [](const glm::vec2& worldDir) {
        auto* in = playerInput();
        auto* body = playerBody();
        if (!in || !body) return;
        glm::vec3 f = body->object()->transform().forward();
        glm::vec3 r = body->object()->transform().right();
        // Only the heading on the ground counts, so y is dropped. The tiny offset keeps normalize
        // from dividing by zero when the body's axis points straight up: (0, 0) becomes (1, 0)
        // instead of NaN.
        glm::vec2 fwd = glm::normalize(glm::vec2(f.x, f.z) + glm::vec2(1e-9f, 0));
        glm::vec2 right = glm::normalize(glm::vec2(r.x, r.z) + glm::vec2(1e-9f, 0));
        // The projections give sideways first, then ahead. A body facing +x that is sent towards
        // (1, 0) gets 0 sideways and 1 ahead.
        in->setScriptedMove({glm::dot(worldDir, right), glm::dot(worldDir, fwd)});
    };
    h.look = [](const glm::vec2& d) {
        if (auto* in = playerInput()) in->addScriptedLook(d);
    };
}

}  // namespace sr::app
