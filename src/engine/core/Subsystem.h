#pragma once

namespace sr {

// An engine service with a place in the frame loop (physics, navigation, tweens, audio, ads...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beforeFrame() {}          // after first-frame callbacks, before physics
    virtual void fixedStep(double) {}      // each fixed physics step
    virtual void afterRoutines() {}        // after routines: tweens, animation, crowd
    virtual void endFrame() {}             // after deferred destruction: commit stored settings
    virtual void sceneLoaded() {}          // after a scene load built the new scene's objects
};

}  // namespace sr
