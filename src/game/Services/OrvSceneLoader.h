#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace sr {
class AnimationController;
}

// Changes scenes behind a transition: the "start" trigger, 2 s of real time, then the load.
class OrvSceneLoader : public sr::Behaviour {
public:
    static sr::Ref<OrvSceneLoader> Instance;
    static constexpr const char* kTransitionTrigger = "start";
    static constexpr double kTransitionSeconds = 2.0;
    void LoadScene(const std::string& sceneName);

    void onCreated() override;
    bool wantsFrame() const override { return false; }

private:
    sr::Routine LoadLevel(std::string sceneName);
    sr::Ref<sr::AnimationController> transition;
};
