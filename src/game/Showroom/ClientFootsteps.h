#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sr {
class AudioSource;
}

// A client's footsteps: one quiet step each stride it walks, from the sound table's Footstep
// entry, played on the client's own source so the shared effects keep their pitch. Steps fade
// with the distance to the view and are not played beyond hearing range. The variants take
// turns (no random draw, so seeded runs stay the same).
class ClientFootsteps : public sr::Behaviour {
public:
    float stride = 0.75f;   // metres walked per step
    float hearing = 9.0f;   // metres from the view at which steps fade out

    int steps() const { return steps_; }  // strides walked
    int heard() const { return heard_; }  // steps played

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void step();
    sr::Ref<sr::AudioSource> source_;
    glm::vec3 last_{0};
    float travelled_ = 0;
    int steps_ = 0, heard_ = 0, variant_ = 0;
};
