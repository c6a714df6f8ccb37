#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace sr {

// The input component of the first-person controller: reads the walking and look input each
// frame. While movementAllowed() is false the walking input reads zero (looking still works).
class FirstPersonInput : public Behaviour {
public:
    std::function<bool()> movementAllowed;   // the game wires its movement flag here
    Ref<SceneObject> moveHint;               // hidden once the walking input leaves the dead zone
    Ref<SceneObject> view;                   // the camera the use ray starts from; null: this object
    float deadZone = 0.1f;
    float useDistance = 3.0f;                // reach of the use action

    glm::vec2 move() const { return move_; }  // x strafe, y forward, each -1..1
    glm::vec2 look() const { return look_; }  // this frame's look delta
    // Drops the current walking input, scripted walking included, until new input arrives.
    void zeroMovement() {
        move_ = {0, 0};
        scriptedMove_ = {0, 0};
    }
    // Scripted walking and looking (play scripts, tests): used instead of the devices' input.
    // A scripted walk holds until changed; a scripted look is spent by the next frame.
    void setScriptedMove(const glm::vec2& m) { scriptedMove_ = m; }
    glm::vec2 scriptedMove() const { return scriptedMove_; }
    void addScriptedLook(const glm::vec2& d) { scriptedLook_ += d; }

    // The use action: a ray of useDistance from the camera; an object tagged "Usable" gets
    // "PickUpItem". True when something was used.
    bool use();
    // What the use action would reach now (the object tagged "Usable" the ray meets), or null.
    SceneObject* usableAhead() const;

    void onFrame() override;
    void onHidden() override;

private:
    glm::vec2 move_{0}, look_{0}, scriptedMove_{0}, scriptedLook_{0};
};

}  // namespace sr
