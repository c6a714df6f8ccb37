/*
 * Checks the table of sound effects and the wiring of the shared managers across scene changes.
 * The main menu scene adds both the run-wide and the per-scene services, the gameplay scene only
 * the latter, so each return to the menu creates copies of managers that already exist. The tests
 * load these scenes, let frames pass so that copies can go, and compare what is left with the
 * managers first created.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvRateManager.h"
#include "game/Services/OrvSceneLoader.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/OrvVibrationsManager.h"
#include "game/Services/ServicesFixture.h"
#include "game/scenes/ServicesSetup.h"
#include "game/scenes/catalogue/SoundTable.h"

namespace services_test {
namespace {

TEST(SoundTable, EveryTypeHasAnAudibleEntryAndTheFrequentOnesHaveVariants) {
    const auto& table = game::soundTable();
    std::set<int> types;
    for (const OrvSound& s : table) {
        // The insert reports false for a type that is already in the set, which is how a duplicate
        // entry is caught. With the comparison at the end, this means exactly one entry for each
        // of the values 1 to 8.
        EXPECT_TRUE(types.insert(static_cast<int>(s.type)).second) << "one entry per type";
        ASSERT_FALSE(s.clips.empty());
        for (const auto& c : s.clips) {
            ASSERT_TRUE(c);
            EXPECT_GT(c->length(), 0.01) << c->name();
            EXPECT_LT(c->length(), 3.0) << c->name() << ": an effect, not music";
        }
        EXPECT_GT(s.volume, 0.0f);
        EXPECT_LE(s.volume, 1.0f);
        // The pitch has to stay strictly between half and double speed, while a volume of exactly
        // 1 is allowed.
        EXPECT_GT(s.pitch, 0.5f);
        EXPECT_LT(s.pitch, 2.0f);
        if (s.type == SoundType::BUTTON || s.type == SoundType::Collect || s.type == SoundType::Footstep) {
            ASSERT_GE(s.clips.size(), 2u);
            // Compares the sample data, so two clips with different names but the same sound would
            // fail. The size check before it must stop the test, as both elements are read here.
            EXPECT_NE(s.clips[0]->samples(), s.clips[1]->samples()) << "variants differ";
        }
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

class ServicesSetupTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine->scenes().registerScene("MainMenu", [] {
            sr::BuildScope build;
            game::addRunWideServices();
            game::addSceneServices();
        });
        engine->scenes().registerScene("GamePlay", [] {
            sr::BuildScope build;
            game::addSceneServices();
        });
    }
};

TEST_F(ServicesSetupTest, ReturningToTheMainMenuTwiceLeavesExactlyOneOfEachManager) {
    engine->scenes().load("MainMenu");
    frames(1);
    // These three pointers are the managers of the first load. They are compared after each later
    // load, so a copy that took over would be noticed even with the count still at one.
    OrvSoundManager* sound = OrvSoundManager::Instance.get();
    OrvMusicManager* music = OrvMusicManager::Instance.get();
    OrvRateManager* rate = OrvRateManager::Instance.get();
    ASSERT_TRUE(sound && music && rate);

    // The main menu is entered twice more, and each time its builder adds new run-wide managers
    // beside the kept ones.
    for (const char* scene : {"GamePlay", "MainMenu", "GamePlay", "MainMenu"}) {
        engine->scenes().load(scene);
        frames(2);
        SCOPED_TRACE(scene);
        expectOneOfEach<OrvSoundManager, OrvMusicManager, OrvRateManager, OrvVibrationsManager, OrvSceneLoader>();
        EXPECT_EQ(OrvSoundManager::Instance.get(), sound);
        EXPECT_EQ(OrvMusicManager::Instance.get(), music);
        EXPECT_EQ(OrvRateManager::Instance.get(), rate);
        // Only presence is checked for these two, as each scene builds its own and the address may
        // change.
        EXPECT_TRUE(OrvVibrationsManager::Instance);
        EXPECT_TRUE(OrvSceneLoader::Instance);
    }
    // One source belongs to the sound manager and one to the music manager. A copy left behind
    // would raise the number.
    EXPECT_EQ(sr::AudioSystem::current().sources().size(), 2u) << "the copies' sources went with them";
}

TEST_F(ServicesSetupTest, TheRunWideManagersComeReadyToPlay) {
    // Stored before the scene loads, so the manager has to pick it up by itself.
    store->setFloat("SOUND_VOLUME", 0.5f);
    engine->scenes().load("MainMenu");
    frames(1);
    ASSERT_TRUE(OrvSoundManager::Instance);
    EXPECT_EQ(OrvSoundManager::Instance->sounds.size(), 8u);
    OrvSoundManager::Instance->Play(SoundType::SoldVehicle);
    auto r = sr::AudioSystem::current().silent()->records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].source, "OrvSoundManager");
    for (const OrvSound& s : OrvSoundManager::Instance->sounds) {
        if (s.type == SoundType::SoldVehicle) {
            // The recorded volume is the stored one times the entry's own. An entry at 0.8, for
            // example, would be recorded at 0.4.
            EXPECT_FLOAT_EQ(r[0].volume, 0.5f * s.volume);
        }
    }

    sr::AudioSource* bg = OrvMusicManager::Instance->audioSource.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->loop());
    EXPECT_FALSE(bg->isPlaying()) << "the scenes choose and start the music";
}

}  // namespace
}  // namespace services_test
