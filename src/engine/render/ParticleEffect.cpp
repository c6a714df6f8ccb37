/*
 * Computes particles straight from elapsed time, so no particle is stored between frames. play(),
 * stop() and onFrame() only handle the clock and the playing flag; particles() hands the time to
 * particlesAt(), which works out which particles are alive and derives their place, colour and
 * size from age and hashed random numbers. With the settings and transform unchanged, the same
 * seed, index and time give the same particle.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sr {

namespace {
// A well-mixed 32-bit hash (lowbias32) turned into [0, 1).
float noise(std::uint32_t seed, std::int64_t index, std::uint32_t channel) {
    std::uint32_t x =
        seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(index) * 0x85EBCA6Bu ^ channel * 0xC2B2AE35u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Only the top 24 bits are kept, which a float holds exactly, so the result cannot round up to
    // 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

constexpr float kTwoPi = 6.28318530718f;

const glm::vec4 kConfetti[] = {
    {0.95f, 0.26f, 0.21f, 1}, {0.13f, 0.59f, 0.95f, 1}, {0.30f, 0.69f, 0.31f, 1},
    {1.00f, 0.92f, 0.23f, 1}, {0.61f, 0.15f, 0.69f, 1}, {1.00f, 0.60f, 0.00f, 1},
};
}  // namespace

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0;
}

void ParticleEffect::onShown() {
    if (playOnShow) play();
}

void ParticleEffect::onFrame() {
    if (!playing_) return;
    elapsed_ += realtime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // The last particle leaves before duration is up, so after one more lifetime none is left to
    // draw.
    if (!loop && elapsed_ >= duration + lifetime) playing_ = false;
}

std::vector<ParticleEffect::Particle> ParticleEffect::particles() const {
    if (!playing_) return {};
    return particlesAt(elapsed_);
}

std::vector<ParticleEffect::Particle> ParticleEffect::particlesAt(double t) const {
    std::vector<Particle> out;
    if (count <= 0 || duration <= 0 || lifetime <= 0 || t < 0) return out;
    const double interval = static_cast<double>(duration) / count;
    // Emitted indices whose particle is still alive at t.
    std::int64_t first = static_cast<std::int64_t>(std::floor((t - lifetime) / interval)) + 1;
    // With duration 2, count 10 and lifetime 1 the interval is 0.2; at t = 1.5, first is
    // floor(2.5) + 1 = 3 and last is floor(7.5) = 7.
    std::int64_t last = static_cast<std::int64_t>(std::floor(t / interval));
    first = std::max<std::int64_t>(first, 0);
    // A looping effect lets the index run past count, so later rounds draw fresh random numbers.
    if (!loop) last = std::min<std::int64_t>(last, count - 1);
    const glm::vec3 origin = transform().position() + offset;

    for (std::int64_t i = first; i <= last; ++i) {
        const float age = static_cast<float>(t - static_cast<double>(i) * interval);
        // Rounding in the index bounds can let in a particle just outside its lifetime.
        if (age < 0 || age >= lifetime) continue;
        const float life = age / lifetime;
        const float angle = noise(seed, i, 0) * kTwoPi;
        const float r1 = noise(seed, i, 1), r2 = noise(seed, i, 2), r3 = noise(seed, i, 3);
        const glm::vec3 dir(PortableMath::cos(angle), 0, PortableMath::sin(angle));
        Particle p{};
        switch (kind) {
            // The square root spreads the starting points evenly over the disc; r1 alone would
            // crowd them at the centre.
            case Kind::Sparkles: {
                // Drift up from a disc and twinkle out.
                p.position = origin + dir * (spread * std::sqrt(r1)) +
                             glm::vec3(0, age * speed * 0.25f * (0.5f + r2), 0);
                const float twinkle = 0.5f + 0.5f * PortableMath::sin(age * 12.0f + r3 * kTwoPi);
                p.color = glm::vec4(glm::vec3(tint), tint.a * (1.0f - life) * twinkle);
                p.size = particleSize * (1.0f - 0.5f * life);
                break;
            }
            case Kind::Confetti:
            case Kind::Coins: {
                // A burst thrown up and out, falling back (confetti flutters down slower).
                const bool confetti = kind == Kind::Confetti;
                const float gravity = confetti ? 3.0f : 9.8f;
                const glm::vec3 v =
                    dir * (speed * (0.3f + 0.5f * r1)) + glm::vec3(0, speed * (0.8f + 0.6f * r2), 0);
                p.position =
                    origin + dir * (spread * r3) + v * age + glm::vec3(0, -0.5f * gravity * age * age, 0);
                p.color = confetti ? kConfetti[static_cast<int>(r3 * 6) % 6] : tint;
                // Full strength until 70% of the life, then a straight fade: at life 0.85 the
                // factor is 0.5.
                p.color.a *= life > 0.7f ? (1.0f - life) / 0.3f : 1.0f;
                p.size = particleSize * (confetti ? 1.0f : 1.5f);
                break;
            }
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace sr
