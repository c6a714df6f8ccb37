#include "script/GameBindings.h"

#include "engine/core/Scene.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/fps/FirstPersonWalker.h"
#include "game/Navigator/GUIManager.h"

namespace sr::app {
namespace {

// The player's body: the object tagged "Player" that carries the walking component.
FirstPersonWalker* playerBody() {
    for (SceneObject* o : Scene::current().findAllWithTag("Player"))
        if (auto* w = o->get<FirstPersonWalker>()) return w;
    return nullptr;
}

FirstPersonInput* playerInput() {
    auto* body = playerBody();
    if (!body) return nullptr;
    if (auto* in = body->object()->get<FirstPersonInput>()) return in;
    return body->object()->root()->getInChildren<FirstPersonInput>();
}

}  // namespace

GameHooks gameHooks() {
    GameHooks h;
    h.navigatorStack = []() -> std::optional<std::vector<std::string>> {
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
    // The walk direction comes in world space; the body walks relative to where the view looks.
    h.setWalkInput = [](const glm::vec2& worldDir) {
        auto* in = playerInput();
        auto* body = playerBody();
        if (in && body) in->setScriptedMove(body->inputFromWorld(worldDir));
    };
    h.look = [](const glm::vec2& d) {
        if (auto* in = playerInput()) in->addScriptedLook(d);
    };
    return h;
}

}  // namespace sr::app
