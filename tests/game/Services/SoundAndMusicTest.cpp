/*
 * Checks the stored volumes of the sound and music managers and the way effects are chosen, mixed,
 * pitched and stopped. Each test builds a manager on an object with its own audio source, often
 * with a small table of named clips, and plays by type. The results are read from the audio
 * system's play records, from the source's volume, pitch and voice count, or from the store. Names
 * given to the clips show which entry or variant was picked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Services/OrvMusicManager.h"
#include "game/Services/OrvSoundManager.h"
#include "game/Services/ServicesFixture.h"

namespace services_test {
namespace {

// The samples are constant and not silent. The clip is long enough to be still playing a frame
// later, which the overlap test relies on.
sr::AudioClipPtr clip(const std::string& name) { return sr::AudioClip::make(name, std::vector<float>(4410, 0.1f)); }

// Builds a table entry with one clip per name. An empty list of names gives an entry without
// clips, the case the last test needs.
OrvSound entry(SoundType type, std::vector<std::string> clipNames, float volume = 1, float pitch = 1) {
    OrvSound s;
    s.type = type;
    for (auto& n : clipNames) s.clips.push_back(clip(n));
    s.volume = volume;
    s.pitch = pitch;
    return s;
}

class SoundAndMusicTest : public ServicesTest {
protected:
    // The source is added to the object before the manager, and a pointer to it is kept in
    // effects, so tests can look at the source directly. The default empty table is enough for
    // tests that only deal with volume.
    OrvSoundManager* makeSound(std::vector<OrvSound> table = {}) {
        sr::BuildScope build;
        auto* o = sr::SceneObject::create("OrvSoundManager");
        effects = o->add<sr::AudioSource>();
        auto* m = o->add<OrvSoundManager>();
        m->sounds = std::move(table);
        return m;
    }
    OrvMusicManager* makeMusic() {
        sr::BuildScope build;
        auto* o = sr::SceneObject::create("OrvMusicManager");
        music = o->add<sr::AudioSource>();
        return o->add<OrvMusicManager>();
    }
    // Returns a copy, so a list taken earlier does not grow with later plays.
    std::vector<sr::PlayRecord> plays() { return sr::AudioSystem::current().silent()->records(); }

    sr::AudioSource* effects = nullptr;
    sr::AudioSource* music = nullptr;
};

// Both managers keep their volume the same way; one table drives both.
struct Volume {
    // The store key this volume is kept under, also used to name the manager in failure messages.
    const char* key;
    // The two managers name their accessors differently, so function objects give the shared
    // checks one way to call them.
    std::function<float()> read;
    std::function<void(float)> write;
    std::function<bool()> enabled;
    std::function<void(bool)> setSwitch;
    // The source whose volume must follow each write. It is copied as a pointer, so the managers
    // have to be made before the table is filled.
    sr::AudioSource* source;
};

TEST_F(SoundAndMusicTest, VolumesClampOnWriteAndZeroMeansOff) {
    auto* snd = makeSound();
    auto* mus = makeMusic();
    const std::vector<Volume> volumes = {
        {"SOUND_VOLUME", [&] { return snd->SOUND_VOLUME(); }, [&](float v) { snd->SOUND_VOLUME(v); },
         [&] { return snd->IsSoundEnabled(); }, [&](bool b) { snd->SetSound(b); }, effects},
        {"MUSIC_VOLUME", [&] { return mus->MUSIC_VOLUME(); }, [&](float v) { mus->MUSIC_VOLUME(v); },
         [&] { return mus->IsMusicEnabled(); }, [&](bool b) { mus->SetMusic(b); }, music},
    };
    struct Case {
        float written, stored;
        bool enabled;
    };
    // 1.7 is stored as 1 and -0.2 as 0, so values outside 0 to 1 are held at the nearest end. 0.05
    // still counts as on, which shows that only zero means off.
    const Case cases[] = {{1.7f, 1.0f, true}, {-0.2f, 0.0f, false}, {0.0f, 0.0f, false},
                          {0.4f, 0.4f, true}, {1.0f, 1.0f, true},   {0.05f, 0.05f, true}};
    for (const auto& v : volumes) {
        // These three checks must come before the first write: they show the default of 1, and
        // that reading it does not create the key.
        EXPECT_FLOAT_EQ(v.read(), 1.0f) << v.key << ": nothing stored reads 1";
        EXPECT_TRUE(v.enabled()) << v.key;
        EXPECT_FALSE(store->hasKey(v.key)) << v.key << ": reading stores nothing";
        for (const Case& c : cases) {
            v.write(c.written);
            // The fallback of -9 lies outside the allowed range, so a key that was never written
            // cannot pass as a stored value.
            EXPECT_FLOAT_EQ(store->getFloat(v.key, -9.0f), c.stored) << v.key << " written " << c.written;
            EXPECT_FLOAT_EQ(v.read(), c.stored) << v.key << " written " << c.written;
            EXPECT_EQ(v.enabled(), c.enabled) << v.key << " written " << c.written;
            EXPECT_FLOAT_EQ(v.source->volume(), c.stored) << v.key << ": applied to the source";
        }
        // Switching off and on forgets the intermediate volume.
        v.write(0.4f);
        // The volume goes from 0.4 to 0 and then to 1: the switch writes a full volume and does
        // not bring 0.4 back.
        v.setSwitch(false);
        EXPECT_FLOAT_EQ(v.read(), 0.0f) << v.key;
        EXPECT_FLOAT_EQ(v.source->volume(), 0.0f) << v.key;
        v.setSwitch(true);
        EXPECT_FLOAT_EQ(v.read(), 1.0f) << v.key;
        EXPECT_FLOAT_EQ(v.source->volume(), 1.0f) << v.key;
        // Another writer of the store is seen at once: nothing is cached.
        store->setFloat(v.key, 0.25f);
        EXPECT_FLOAT_EQ(v.read(), 0.25f) << v.key;
    }
}

TEST_F(SoundAndMusicTest, TheStoredVolumeIsAppliedWhenTheManagersAreCreated) {
    // Both values have to be in the store before the managers are made, because the test makes no
    // volume call afterwards. 0.3 and 0 also differ from the default of 1, so a value that was not
    // read would show.
    store->setFloat("SOUND_VOLUME", 0.3f);
    store->setFloat("MUSIC_VOLUME", 0.0f);
    makeSound();
    auto* mus = makeMusic();
    EXPECT_FLOAT_EQ(effects->volume(), 0.3f);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(mus->audioSource.get(), music) << "the music source is public for the scenes that start music";
    EXPECT_FALSE(mus->IsMusicEnabled());
}

TEST_F(SoundAndMusicTest, APlayIsAOneShotAtSourceVolumeTimesEntryVolumeWithTheEntryPitch) {
    auto* snd = makeSound({entry(SoundType::DoorOPen, {"door"}, 0.6f, 1.25f)});
    snd->SOUND_VOLUME(0.5f);
    snd->Play(SoundType::DoorOPen);
    auto r = plays();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].clip, "door");
    EXPECT_TRUE(r[0].oneShot);
    // The product of the volume set on the source and the entry's own: 0.5 times 0.6.
    EXPECT_FLOAT_EQ(r[0].volume, 0.3f);
    EXPECT_FLOAT_EQ(r[0].pitch, 1.25f);
    EXPECT_EQ(r[0].source, "OrvSoundManager");
}

TEST_F(SoundAndMusicTest, OnlyTheFirstEntryOfATypeIsPlayedAndTheIntegerFormIsTheSame) {
    auto* snd = makeSound({entry(SoundType::Collect, {"coinA"}), entry(SoundType::BUTTON, {"first"}),
                           entry(SoundType::BUTTON, {"second"})});
    for (int i = 0; i < 20; ++i) snd->Play(SoundType::BUTTON);
    // The number is the value of the type, not a position in the table: 7 below finds Collect,
    // though the table has only three entries. The records therefore hold 20 plays by type, 20 by
    // number and then the one coin at index 40.
    for (int i = 0; i < 20; ++i) snd->Play(1);
    snd->Play(7);
    auto r = plays();
    ASSERT_EQ(r.size(), 41u);
    // Forty plays without a single "second" rule out a random choice between two entries of the
    // same type.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i)].clip, "first") << i;
    EXPECT_EQ(r[40].clip, "coinA");
}

TEST_F(SoundAndMusicTest, EachPlayPicksAVariantAtRandom) {
    auto* snd = makeSound({entry(SoundType::BUTTON, {"v0", "v1", "v2"})});
    for (int i = 0; i < 300; ++i) snd->Play(SoundType::BUTTON);
    std::map<std::string, int> seen;
    for (const auto& p : plays()) ++seen[p.clip];
    ASSERT_EQ(seen.size(), 3u) << "every variant is heard, none outside the list";
    // An even choice gives about 100 plays for each of the three variants. The limit of 60 lies
    // almost five standard deviations below that, so chance alone will hardly ever fail the test,
    // while a clearly lopsided choice will.
    for (const auto& [name, n] : seen) EXPECT_GT(n, 60) << name << ": the choice is uniform";
}

TEST_F(SoundAndMusicTest, EffectsOverlapAndTheLatestPitchStaysOnTheSource) {
    auto* snd = makeSound({entry(SoundType::SmallPopup, {"pop"}, 1, 1.5f), entry(SoundType::Collect, {"coin"}, 1, 0.8f)});
    snd->Play(SoundType::SmallPopup);
    snd->Play(SoundType::Collect);
    EXPECT_EQ(effects->voiceCount(), 2u) << "the second effect does not cut the first";
    // The second play replaced the first one's 1.5. The pitch belongs to the source, so it is
    // shared by what plays there, unlike the entry volume, which is applied to each play.
    EXPECT_FLOAT_EQ(effects->pitch(), 0.8f);
    frames(1);
    EXPECT_EQ(effects->voiceCount(), 2u);
}

TEST_F(SoundAndMusicTest, StopSilencesEverythingOnTheEffectsSourceButOnlyForAKnownType) {
    auto* snd = makeSound({entry(SoundType::SmallPopup, {"pop"}), entry(SoundType::Collect, {"coin"})});
    // Gives the source a clip of its own beside the two one-shots, which makes three voices: bed,
    // pop and coin.
    effects->setClip(clip("bed"));
    effects->play();
    snd->Play(SoundType::SmallPopup);
    snd->Play(SoundType::Collect);
    ASSERT_EQ(effects->voiceCount(), 3u);

    // The type is looked up in the table first. Without an entry the call ends there and the three
    // voices go on.
    snd->Stop(static_cast<int>(SoundType::DoorOPen));  // no entry: nothing happens
    EXPECT_EQ(effects->voiceCount(), 3u);

    // The entry only decides whether anything is stopped. What stops is the whole source, so a
    // type with an entry would have this effect even if it was not playing.
    snd->Stop(static_cast<int>(SoundType::Collect));
    EXPECT_EQ(effects->voiceCount(), 0u) << "not only the coin: the pop and the source's own clip stop too";
    EXPECT_FALSE(effects->isPlaying());
}

TEST_F(SoundAndMusicTest, ATypeWithoutEntryPlaysNothingAndAnEntryWithoutClipsLogsOnce) {
    auto* snd = makeSound({entry(SoundType::Achievement, {}), entry(SoundType::BUTTON, {"click"})});
    snd->Play(SoundType::SoldVehicle);
    // 42 matches no type in the table and is passed over in the same way as a named type without
    // an entry.
    snd->Play(42);
    for (int i = 0; i < 3; ++i) snd->Play(SoundType::Achievement);
    EXPECT_TRUE(plays().empty());
    int lines = 0;
    // Counts only lines about missing clips, so other log output does not matter. Three plays of
    // the empty entry must add up to one such line, which means the manager remembers that it has
    // already reported it.
    for (const auto& l : sr::Log::lines()) lines += l.text.find("has no clips") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    snd->Play(SoundType::BUTTON);
    EXPECT_EQ(plays().size(), 1u) << "other entries still play";
}

}  // namespace
}  // namespace services_test
