#pragma once
#include "engine/core/Behaviour.h"

namespace sr {
class AnimationController;
class Volume;
}  // namespace sr

// An automatic door: opens while the player stands in its trigger volume, closes when the
// player leaves. The clips behind the flags "DoorOpen" and "DoorClose" are the scene's.
class DoorAnimator : public sr::Behaviour {
public:
    sr::Ref<sr::AnimationController> animator;  // on the same object, found on the first frame

    void onFirstFrame() override;
    void onTriggerEnter(sr::Volume& other) override;
    void onTriggerLeave(sr::Volume& other) override;
    bool wantsFrame() const override { return false; }

private:
    void setDoor(bool open);
};
