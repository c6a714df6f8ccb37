/*
 * Steps the engine by fixed amounts and checks that an effect's particles follow from its settings
 * and the time since play() alone, not from how that time was cut into frames. The tests look at
 * an effect in two ways: particles() gives the moment the engine has reached, and particlesAt(t)
 * asks for a moment without stepping. Engine time, time scale and the random sequence are shared
 * state, so the order of seeding, scaling and stepping matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"

namespace sr {
namespace {

using Kind = ParticleEffect::Kind;

class ParticleEffectTest : public test::EngineTest {
protected:
    // The object is switched on or off before the component is added, so an effect made with
    // active false has not been shown yet.
    ParticleEffect* effect(Kind kind, bool active = true) {
        SceneObject* o = SceneObject::create("particle_VehicleSold");
        o->setActive(active);
        o->transform().setPosition({3, 0, 4});
        return o->add<ParticleEffect>(kind);
    }
    static void expectSame(const std::vector<ParticleEffect::Particle>& a,
                           const std::vector<ParticleEffect::Particle>& b) {
        // Stops only this helper on a size mismatch, before the loop could index past the end of
        // b.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(glm::distance(a[i].position, b[i].position), 0.0f, 1e-4f) << i;
            EXPECT_NEAR(glm::distance(a[i].color, b[i].color), 0.0f, 1e-4f) << i;
            EXPECT_FLOAT_EQ(a[i].size, b[i].size);
        }
    }
};

TEST_F(ParticleEffectTest, SameTimeSincePlayGivesTheSameParticlesHoweverTheFramesFell) {
    for (Kind kind : {Kind::Sparkles, Kind::Confetti, Kind::Coins}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ParticleEffect* fx = effect(kind);
        fx->loop = true;
        fx->count = 37;  // births fall between frames, so no particle is born on a frame boundary
        // 18 steps of 1/30 s reach 0.6 s, the same moment as the 36 frames of 1/60 s below.
        for (int i = 0; i < 18; ++i) engine->step(1.0 / 30);
        const auto coarse = fx->particles();
        fx->play();  // from the start again, now in frames half as long
        frames(36);
        EXPECT_FALSE(coarse.empty());
        expectSame(fx->particles(), coarse);
        expectSame(fx->particlesAt(0.6), coarse);
        // A looping effect keeps emitting: later cycles carry on the pattern, not a copy of it.
        const auto cycle2 = fx->particlesAt(1.6), cycle3 = fx->particlesAt(2.6);
        // back() needs a particle, so an empty cycle must end the test here.
        ASSERT_FALSE(cycle2.empty());
        ASSERT_FALSE(cycle3.empty());
        EXPECT_GT(glm::distance(cycle2.back().position, cycle3.back().position), 1e-3f);
    }
}

TEST_F(ParticleEffectTest, PlaysWhenShownEndsAfterDurationPlusLifetimeAndStopsWhenHidden) {
    ParticleEffect* fx = effect(Kind::Confetti, false);
    fx->duration = 0.5f;
    fx->lifetime = 0.5f;
    EXPECT_FALSE(fx->isPlaying());
    fx->object()->setActive(true);
    EXPECT_TRUE(fx->isPlaying());
    frames(30);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_FALSE(fx->particles().empty());
    // 61 frames in all, just past 0.5 s of emission plus 0.5 s of life.
    frames(31);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->particles().empty());

    fx->loop = true;
    fx->play();
    frames(120);
    EXPECT_TRUE(fx->isPlaying());
    fx->object()->setActive(false);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleEffectTest, ParticlesFreezeWithTheGameUnlessRealtimeAndDrawNoGameRandomness) {
    ParticleEffect* game = effect(Kind::Coins);
    ParticleEffect* real = effect(Kind::Coins);
    real->realtime = true;
    Random::seed(7);
    const float expected = Random::value();
    // Seeding again rewinds the sequence, so any draw by the effects would shift the value read at
    // the end.
    Random::seed(7);
    Time::setTimeScale(0);
    frames(20);
    EXPECT_DOUBLE_EQ(game->timeSincePlay(), 0.0);
    EXPECT_NEAR(real->timeSincePlay(), 20.0 / 60, 1e-9);
    EXPECT_EQ(Random::value(), expected);  // playing effects left the game's sequence alone
}

TEST_F(ParticleEffectTest, SeedChangesThePatternAndParticlesStartAtTheEmitter) {
    ParticleEffect* a = effect(Kind::Sparkles);
    ParticleEffect* b = effect(Kind::Sparkles);
    b->seed = 2;
    const auto pa = a->particlesAt(0.5), pb = b->particlesAt(0.5);
    ASSERT_EQ(pa.size(), pb.size());
    EXPECT_GT(glm::distance(pa[0].position, pb[0].position), 1e-3f);
    // Without spread the single particle born at time 0 sits exactly on the emitter.
    a->spread = 0;
    const auto born = a->particlesAt(0.0);
    ASSERT_EQ(born.size(), 1u);
    EXPECT_NEAR(glm::distance(born[0].position, glm::vec3(3, 0, 4)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace sr
