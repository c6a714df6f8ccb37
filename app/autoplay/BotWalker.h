#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "script/EngineScriptWorld.h"

namespace sr::app {

// Walks the player to a floor point along the navigation mesh's path, corner by corner, with
// the walking input only (the play scripts' straight walk between corners). Without a path it
// walks straight, so a point just off the mesh can still be reached.
class BotWalker {
public:
    enum class Step { Walking, Arrived, Blocked };

    explicit BotWalker(EngineScriptWorld& hands) : hands_(hands) {}

    // False when there is no player body.
    bool start(glm::vec3 to, float reach = 0.6f);
    Step step();
    bool walking() const { return walking_; }
    void stop();
    // Stands still for this frame (something rolls across the way); the next step walks on.
    void hold();

private:
    bool nextCorner();
    bool plan();
    // `shortOf`: the last part of the way that may be solid (the target's own body).
    static bool meshPointInSight(glm::vec3 target, glm::vec3& out, float shortOf = 0.8f);

    EngineScriptWorld& hands_;
    glm::vec3 target_{0};
    float reach_ = 0.6f;
    std::vector<glm::vec3> corners_;
    std::size_t corner_ = 0;
    bool walking_ = false;
    bool held_ = false;
    int replans_ = 0;
};

}  // namespace sr::app
