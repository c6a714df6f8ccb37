/*
 * Connects the script side to the game by filling a GameHooks with lambdas over the player rig and
 * the navigator. The lambdas capture nothing and look the objects up again on every call, so the
 * hooks can be made before a scene exists and kept when it changes. When an object is missing, a
 * hook answers nullopt or false, or does nothing if it returns void.
 */
#include "script/GameBindings.h"

#include "engine/core/Scene.h"
#include "engine/fps/FirstPersonInput.h"
#include "engine/core/Time.h"
#include "engine/fps/FirstPersonWalker.h"
#include "game/Cameras/SmoothMouseLook.h"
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
    // The body's own object is tried first, then the whole rig from its root, since the input may
    // sit on another branch.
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
        // Empty slots are skipped. A navigator with no panels gives an empty list, which is not
        // the same as nullopt for no navigator.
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
    h.view = []() -> std::optional<std::pair<glm::vec3, glm::vec3>> {
        auto* in = playerInput();
        if (!in) return std::nullopt;
        const Transform& t = (in->view ? in->view.get() : in->object())->transform();
        return std::make_pair(t.position(), t.forward());
    };
    // Degrees become the look delta the look control turns by that much.
    h.turnView = [](float yaw, float pitch) {
        auto* in = playerInput();
        SceneObject* camera = in ? (in->view ? in->view.get() : in->object()) : nullptr;
        auto* look = camera ? camera->get<SmoothMouseLook>() : nullptr;
        // A missing look control or a time scale of 0 gives gain 0, which is refused below before
        // it can be a divisor.
        const float gain = look ? look->sensitivityAmt * static_cast<float>(Time::timeScale()) : 0.0f;
        if (!look || gain <= 0) return false;
        // Dividing by the gain cancels the look control's own scaling: with sensitivity 2 at time
        // scale 1, a yaw of 30 is sent as 15. An inverted control gets the opposite pitch, so up
        // stays up.
        in->addScriptedLook({yaw / gain, (look->invertVerticalLook ? -pitch : pitch) / gain});
        return true;
    };
    h.use = [] {
        auto* in = playerInput();
        return in && in->use();
    };
    return h;
}

}  // namespace sr::app
