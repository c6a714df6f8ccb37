/*
 * Moves an object carrying ClientFootsteps by hand at 60 frames a second and compares its step
 * counters with the sounds that reached the silent audio output. A sound table with one Footstep
 * entry and two clips is set up first, along with a camera as the view. Strides are counted apart
 * from hearing: a client out of range, or with the sound switched off, still takes 8 steps but
 * plays none. The output's records are emptied just before the walk, so they hold that walk only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/ServicesFixture.h"
#include "game/Showroom/ClientFootsteps.h"

namespace services_test {
namespace {

// A client walked by hand at fixed 60 Hz frames past a view at the origin.
struct Walk {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;  // m/s
    bool soundOn;
    int steps;           // strides walked in 4.1 s (6.15 m at 1.5 m/s: 8 of 0.75 m)
    int heard;
    bool fading;         // walking away: each step quieter than the last
};

class ClientFootstepsTest : public ServicesTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(ClientFootstepsTest, OneQuietStepPerStrideNearTheView) {
    const Walk& w = GetParam();
    {
        sr::BuildScope build;
        auto* manager = sr::SceneObject::create("OrvSoundManager");
        manager->add<sr::AudioSource>();
        auto* sounds = manager->add<OrvSoundManager>();
        OrvSound steps;
        steps.type = SoundType::Footstep;
        steps.volume = 0.5f;
        for (const char* n : {"step_a", "step_b"}) steps.clips.push_back(sr::AudioClip::make(n, std::vector<float>(441, 0.1f)));
        sounds->sounds = {steps};
        sr::SceneObject::create("view")->add<sr::Camera>();
    }
    if (!w.soundOn) OrvSoundManager::Instance->SetSound(false);
    auto* client = sr::SceneObject::create("client");
    client->transform().setPosition(w.start);
    auto* feet = client->add<ClientFootsteps>();
    frames(1);
    sr::AudioSystem::current().silent()->clearRecords();

    const float dt = 1.0f / 60;
    glm::vec3 at = w.start;
    for (int i = 0; i < 246; ++i) {
        at += w.velocity * dt;
        client->transform().setPosition(at);
        frames(1);
    }
    EXPECT_EQ(feet->steps(), w.steps);
    EXPECT_EQ(feet->heard(), w.heard);
    std::vector<sr::PlayRecord> played;
    // Other sounds may share the output, so only this table's clips are kept, by their name
    // prefix.
    for (const auto& r : sr::AudioSystem::current().silent()->records())
        if (r.clip.starts_with("step_")) played.push_back(r);
    // A mismatch ends the test here, since the checks below go by index and expect the walk to
    // begin with step_a.
    ASSERT_EQ(played.size(), static_cast<std::size_t>(w.heard));
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].clip, i % 2 == 0 ? "step_a" : "step_b") << "the variants take turns";
        EXPECT_GT(played[i].volume, 0.0f);
        EXPECT_LE(played[i].volume, 0.5f) << "never above the table's volume";
        // From x = 1 each stride adds 0.75 m to the distance, so the volume must fall strictly
        // from one step to the next.
        if (w.fading && i > 0) {
            EXPECT_LT(played[i].volume, played[i - 1].volume) << "further off, quieter";
        }
    }

    // A warp is no walk: jumping far counts no steps.
    const int before = feet->steps();
    // Taken as walking, 5 m would add six strides of 0.75 m, so a higher count below means the
    // jump was treated as a walk.
    client->transform().setPosition(at + glm::vec3(5, 0, 0));
    frames(2);
    EXPECT_EQ(feet->steps(), before);
}

INSTANTIATE_TEST_SUITE_P(Footsteps, ClientFootstepsTest,
                         ::testing::Values(Walk{"PassingTheView", {-3, 0, 2}, {1.5f, 0, 0}, true, 8, 8, false},
                                           Walk{"WalkingAway", {1, 0, 0}, {1.5f, 0, 0}, true, 8, 8, true},
                                           Walk{"StandingStill", {1, 0, 0}, {0, 0, 0}, true, 0, 0, false},
                                           Walk{"BeyondHearing", {30, 0, 0}, {0, 0, 1.5f}, true, 8, 0, false},
                                           Walk{"SoundOff", {1, 0, 0}, {1.5f, 0, 0}, false, 8, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace services_test
