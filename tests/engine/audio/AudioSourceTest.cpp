/*
 * Plays generated clips through AudioSource and checks voices, timing and what reaches the
 * backend. Most tests read the silent backend, which records each start, and use frames() to let
 * voices run out. A voice moves on by real time multiplied by pitch, so the game's time scale has
 * no effect on it. The last test installs a backend of its own that writes each call it gets to a
 * list.
 */
#include <cmath>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"

namespace sr::test {
namespace {

AudioClipPtr tone(std::string name, double seconds) {
    // The samples are a constant level, since only the length matters here. Rounding keeps a
    // product just under a whole number from losing a sample; 0.1 s gives 4410 samples.
    return AudioClip::make(std::move(name), std::vector<float>(static_cast<std::size_t>(std::lround(seconds * 44100)), 0.1f));
}

class Audio : public EngineTest {
protected:
    AudioSource* source(const std::string& name = "Sfx") { return SceneObject::create(name)->add<AudioSource>(); }
    // Dereferences the result unchecked, so call it only while the silent backend is installed.
    SilentAudioBackend& silent() { return *AudioSystem::current().silent(); }
};

TEST_F(Audio, RecordsCarryEffectiveVolumePitchAndKind) {
    auto* s = source("OrvSoundManager");
    s->setVolume(0.5f);
    s->setPitch(1.25f);
    // Moves real time away from zero, so the timestamp check below cannot pass on a field left at
    // its default.
    frames(3);
    s->playOneShot(tone("click", 0.1), 0.4f);
    s->setClip(tone("theme", 2.0));
    s->setLoop(true);
    s->play();
    auto r = silent().records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].clip, "click");
    // The source volume times the one-shot's own scale: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(r[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(r[0].pitch, 1.25f);
    EXPECT_TRUE(r[0].oneShot);
    EXPECT_FALSE(r[0].loop);
    EXPECT_EQ(r[0].source, "OrvSoundManager");
    EXPECT_DOUBLE_EQ(r[0].realtime, Time::realtime());
    EXPECT_EQ(r[1].clip, "theme");
    EXPECT_FLOAT_EQ(r[1].volume, 0.5f);
    EXPECT_FALSE(r[1].oneShot);
    EXPECT_TRUE(r[1].loop);
}

TEST_F(Audio, VolumeIsClampedAndPitchNeverNegative) {
    auto* s = source();
    s->setVolume(1.7f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->setVolume(-0.2f);
    EXPECT_EQ(s->volume(), 0.0f);
    s->setPitch(-1.0f);
    EXPECT_EQ(s->pitch(), 0.0f);
}

// One-shots layer over each other and over the main clip; stop() silences all of them.
TEST_F(Audio, OneShotsLayerAndStopSilencesEverything) {
    auto* s = source();
    s->setClip(tone("music", 1.0));
    s->play();
    s->playOneShot(tone("a", 0.2));
    s->playOneShot(tone("b", 0.5));
    EXPECT_EQ(s->voiceCount(), 3u);
    EXPECT_TRUE(s->isPlaying());

    frames(12);  // "a" (0.2 s) is over, "b" and the main clip go on
    EXPECT_EQ(s->voiceCount(), 2u);
    EXPECT_TRUE(s->isPlaying());

    s->play();  // restarts the main clip only
    // The new main voice takes the place of the old one, so the count stays at the main clip plus
    // "b".
    EXPECT_EQ(s->voiceCount(), 2u);
    EXPECT_NEAR(s->time(), 0.0, 1e-12);

    s->stop();
    EXPECT_EQ(s->voiceCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
    // Three starts and the restart make four records; stop() adds none and removes none.
    EXPECT_EQ(silent().records().size(), 4u);
}

struct LengthCase {
    double length, pitch, timeScale;
    int framesPlaying;  // still playing after this many 1/60 frames, stopped after one more
};

class AudioLength : public Audio, public ::testing::WithParamInterface<LengthCase> {};

// A clip plays for length / pitch of real time, whatever the time scale.
TEST_P(AudioLength, MainClipStopsAfterLengthOverPitch) {
    auto c = GetParam();
    Time::setTimeScale(c.timeScale);
    auto* s = source();
    s->setClip(tone("c", c.length));
    s->setPitch(static_cast<float>(c.pitch));
    s->play();
    // With length 0.5 and pitch 2 the clip lasts 0.25 s, or 15 frames: it still plays after 14 and
    // is over on the 15th.
    frames(c.framesPlaying - 1);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioLength,
                         ::testing::Values(LengthCase{0.5, 1.0, 1.0, 30}, LengthCase{0.5, 2.0, 1.0, 15},
                                           LengthCase{0.5, 0.5, 1.0, 60}, LengthCase{0.5, 1.0, 0.0, 30},
                                           LengthCase{1.0, 1.0, 3.0, 60}));

TEST_F(Audio, PitchChangeMidwayBendsTheRemainingTime) {
    auto* s = source();
    s->setClip(tone("c", 1.0));
    s->play();
    frames(30);  // 0.5 s in
    s->setPitch(2.0f);
    // The remaining 0.5 s at double pitch needs 15 frames, so 14 leave it just short of the end.
    frames(14);
    EXPECT_TRUE(s->isPlaying());
    frames(1);  // the other 0.5 s took 0.25 s
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, GlobalPauseHoldsEverySourceInPlace) {
    auto* s = source();
    s->setClip(tone("c", 0.5));
    s->play();
    s->playOneShot(tone("o", 0.3));
    frames(10);
    auto& audio = AudioSystem::current();
    audio.setPaused(true);
    EXPECT_TRUE(silent().paused());
    // Far longer than either clip, so both voices would be gone if the pause let time through.
    frames(200);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->voiceCount(), 2u);
    EXPECT_NEAR(s->time(), 10.0 / 60, 1e-9);
    audio.setPaused(false);
    // Together with the 10 frames before the pause this makes 29 of the main clip's 30. The 0.3 s
    // one-shot has ended by then, having needed only 8 more.
    frames(19);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->voiceCount(), 0u);
}

TEST_F(Audio, SourcePauseHoldsOnlyThatSource) {
    auto* a = source("a");
    auto* b = source("b");
    for (auto* s : {a, b}) {
        s->setClip(tone("c", 0.5));
        s->play();
    }
    a->pause();
    // A paused source reports that it is not playing, though it keeps its voice and place for
    // unpause().
    EXPECT_FALSE(a->isPlaying());
    // Past the 30 frames that the clip lasts, so b runs out while a stays at its start.
    frames(40);
    EXPECT_FALSE(b->isPlaying());
    a->unpause();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 0.0, 1e-12);
}

TEST_F(Audio, LoopKeepsPlayingAndWrapsItsPlace) {
    auto* s = source();
    s->setClip(tone("loop", 0.5));
    s->setLoop(true);
    s->play();
    frames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), std::fmod(100.0 / 60, 0.5), 1e-6);
    EXPECT_EQ(silent().records().size(), 1u);  // wrapping is not a new play
    // Clearing the loop lets the current round finish: 100 frames are 10 into a round of 30, so 20
    // remain and 30 are enough.
    s->setLoop(false);
    frames(30);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, InactiveSourcePlaysNothingAndHidingStopsIt) {
    auto* s = source();
    s->setClip(tone("c", 5.0));
    s->object()->setActive(false);
    // Both calls are dropped while the object is inactive, and not even a record reaches the
    // backend.
    s->play();
    s->playOneShot(tone("o", 1.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(silent().recordCount(), 0u);

    s->object()->setActive(true);
    s->play();
    // Disabling the component alone, with its object still active, also removes the voice from the
    // system.
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::current().voiceCount(), 0u);
}

TEST_F(Audio, ChangingTheClipStopsTheMainClip) {
    auto* s = source();
    s->setClip(tone("a", 5.0));
    s->play();
    // Setting another clip stops the old one and does not start the new one; that takes another
    // play().
    s->setClip(tone("b", 5.0));
    EXPECT_FALSE(s->isPlaying());
}

// What a device backend sees: the pause state when installed, then every start has exactly one stop, changes reach every voice of
// the source with the one-shot's scale kept.
class EventBackend : public AudioBackend {
public:
    // Points at the test's own list, because the audio system takes ownership of the backend and
    // the test still has to read the calls.
    std::vector<std::string>* log;
    explicit EventBackend(std::vector<std::string>* l) : log(l) {}
    void start(const AudioVoice& v) override {
        // std::to_string writes six decimals, which is why the expected lines hold values such as
        // 0.250000.
        log->push_back("start " + std::to_string(v.id) + " " + (*v.clip)->name() + " " + std::to_string(v.volume));
    }
    void stop(VoiceId id) override { log->push_back("stop " + std::to_string(id)); }
    void setVolume(VoiceId id, float v) override { log->push_back("volume " + std::to_string(id) + " " + std::to_string(v)); }
    void setPitch(VoiceId id, float p) override { log->push_back("pitch " + std::to_string(id) + " " + std::to_string(p)); }
    void setPaused(bool p) override { log->push_back(p ? "pause" : "resume"); }
};

TEST_F(Audio, BackendHearsStartsChangesAndOneStopPerStart) {
    std::vector<std::string> log;
    AudioSystem::current().setBackend(std::make_unique<EventBackend>(&log));
    auto* s = source();
    s->setClip(tone("m", 0.1));
    s->play();
    s->playOneShot(tone("o", 1.0), 0.5f);
    // Voice 2 keeps its scale of 0.5, so it is told 0.5 * 0.5 = 0.25 while voice 1 gets 0.5.
    s->setVolume(0.5f);
    s->setPitch(2.0f);
    frames(4);  // the main clip ends at 0.05 s of real time
    // The one-shot lasts 0.5 s at this pitch and is still sounding after 4 frames, so its stop
    // comes from destroying the object.
    destroy(s->object());
    frames(1);
    std::vector<std::string> want{"resume", "start 1 m 1.000000",  "start 2 o 0.500000",  "volume 1 0.500000",
                                  "volume 2 0.250000",  "pitch 1 2.000000", "pitch 2 2.000000",
                                  "stop 1",             "stop 2"};
    // Comparing the whole list also catches a repeated stop, a surplus call or a change of order.
    EXPECT_EQ(log, want);
}

}  // namespace
}  // namespace sr::test
