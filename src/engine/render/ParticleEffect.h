#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace sr {

// A simple effect with no simulation state: every particle's place and colour is a function of the
// time since play() and of the particle's index, so the same effect played for the same time looks
// the same however the frames fell. Variation comes from a hash of (seed, index), not from the
// game's random generator, so playing an effect never shifts the game's random sequence.
// Shown objects play on their own (playOnShow); hiding the object stops the effect.
class ParticleEffect : public Component {
public:
    enum class Kind { Sparkles, Confetti, Coins };

    struct Particle {
        glm::vec3 position;
        glm::vec4 color;
        float size;
    };

    ParticleEffect() = default;
    explicit ParticleEffect(Kind k) : kind(k) {}

    Kind kind = Kind::Sparkles;
    float duration = 1.0f;  // seconds of emission (one cycle when looping)
    float lifetime = 1.2f;  // seconds each particle lives
    int count = 40;         // particles emitted per cycle
    bool loop = false;
    bool playOnShow = true;
    bool realtime = false;  // advance on real time, also while the game is paused
    glm::vec3 offset{0, 0, 0};
    float spread = 0.5f;  // radius of the emitting disc, world units
    float speed = 3.0f;   // initial speed, world units per second
    float particleSize = 0.08f;
    glm::vec4 tint{1.0f, 0.85f, 0.3f, 1.0f};  // sparkles and coins; confetti uses its own colours
    std::uint32_t seed = 1;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    double timeSincePlay() const { return elapsed_; }

    // The live particles now, in world space.
    std::vector<Particle> particles() const;
    // The same, at any time since play (what particles() gives once that much time has passed).
    std::vector<Particle> particlesAt(double t) const;

    void onShown() override;
    void onHidden() override { stop(); }
    void onFrame() override;

private:
    bool playing_ = false;
    double elapsed_ = 0;
};

}  // namespace sr
