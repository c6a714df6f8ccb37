#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "glm/glm.hpp"

namespace sr::app {

// What the play-script world and the state dump read from the game without knowing its
// classes. The program fills them in (GameBindings) and hands them to the runners.
struct GameHooks {
    // Object names of the navigator's stack, bottom first; nullopt while there is no navigator.
    std::function<std::optional<std::vector<std::string>>()> navigatorStack;
    // Puts the player body on the floor at a position; false when there is no player body.
    std::function<bool(const glm::vec3&)> placePlayer;
    // The player's current position; nullopt when there is no player body.
    std::function<std::optional<glm::vec3>()> playerPosition;
    // Sets the walking input (x = strafe, y = forward, each -1..1) for the next frames.
    std::function<void(const glm::vec2&)> setWalkInput;
    // Turns the view by a look delta.
    std::function<void(const glm::vec2&)> look;
    // The player's view: eye position and forward direction; nullopt without a player.
    std::function<std::optional<std::pair<glm::vec3, glm::vec3>>()> view;
    // Turns the view by degrees (yaw toward +X, pitch up) through the look input.
    std::function<bool(float yawDegrees, float pitchDegrees)> turnView;
    // The use action of the player's input; true when something was used.
    std::function<bool()> use;
};

}  // namespace sr::app
