#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {
class Volume;
}

// Something of a level that rolls to and fro across the player's way (a ball on the promenade,
// a tumbleweed, a snowball) and must be dodged: it travels between two points of its parent at
// a steady speed in game time, turning as a ball of its radius would, and when the body tagged
// "Player" runs into it, every action of its event list runs (the scene wires the level's
// failure there). After a hit it lets the player be for a moment, so one collision is one hit.
class RollingHazard : public sr::Behaviour {
public:
    glm::vec3 from{0};
    glm::vec3 to{0};
    float speed = 3.0f;   // metres a second of game time
    float radius = 0.6f;  // of the ball it turns like
    sr::Ref<sr::SceneObject> ball;  // the part that turns; the object with the volume only travels
    static constexpr double kGraceSeconds = 3.0;  // game time after a hit
    std::vector<std::function<void()>> onPlayerHit;

    void onFrame() override;
    void onTriggerEnter(sr::Volume& other) override;

private:
    float travelled_ = 0;  // along the lane and back, in metres
    double calmUntil_ = -1;
};
