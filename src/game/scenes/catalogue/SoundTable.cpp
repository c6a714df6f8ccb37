/*
 * Synthesises the game's sound effects and music and gathers them into two lists that are built on
 * first use and then kept. Each effect recipe collects a few Tone layers, has Synth mix them with
 * renderAll and wraps the result as a named clip with finish. build pairs those clips with sound
 * types, volumes and pitches for soundTable, while musicTracks takes its loops from the background
 * variant of the music call. Tones are written with designated initialisers, so fields must follow
 * Tone's declaration order and those left out keep their defaults.
 */
#include "game/scenes/catalogue/SoundTable.h"

#include <array>
#include <string>

namespace game {
namespace sounds {
namespace {
using sr::Synth;
using sr::Tone;
using sr::Wave;

// The seed is part of the name, so loops of one style with different seeds can be told apart: the
// menu loop with seed 3 is "music_menu_3".
std::string musicName(MusicStyle style, std::uint32_t seed) {
    return (style == MusicStyle::Menu ? "music_menu_" : "music_gameplay_") + std::to_string(seed);
}
}  // namespace

sr::AudioClipPtr click(int variant) {
    static constexpr std::array<float, 4> kPitch{1250, 1480, 1110, 1660};
    // In C++ the remainder of a negative number is negative, so 4 is added before the second
    // remainder. Variant -1 becomes 3 and variant 5 becomes 1, and the array index stays within 0
    // to 3.
    const int v = ((variant % 4) + 4) % 4;
    const float f = kPitch[static_cast<std::size_t>(v)];
    std::vector<Tone> tones;
    // Three layers: a sine that drops to 62% of its pitch (1250 to 775 for variant 0), a quieter
    // triangle starting an octave below, and a very short noise burst whose seed changes with the
    // variant.
    tones.push_back({.wave = Wave::Sine, .frequency = f, .endFrequency = f * 0.62f, .hold = 0.012f,
                     .envelope = {0.0015f, 0.018f, 0.0f, 0.05f}, .gain = 0.8f});
    tones.push_back({.wave = Wave::Triangle, .frequency = f * 0.5f, .endFrequency = f * 0.4f, .hold = 0.01f,
                     .envelope = {0.002f, 0.02f, 0.0f, 0.04f}, .gain = 0.25f});
    tones.push_back({.wave = Wave::Noise, .hold = 0.004f, .envelope = {0.0005f, 0.004f, 0.0f, 0.012f}, .gain = 0.2f,
                     .cutoff = 5000, .seed = static_cast<std::uint32_t>(11 + v)});
    return Synth::finish("click_" + std::to_string(v), Synth::renderAll(tones));
}

sr::AudioClipPtr click2() {
    std::vector<Tone> tones;
    // Two soft notes falling a third: a gentle "oh no", not a buzzer.
    const float a = Synth::midiToHz(69), f = Synth::midiToHz(65);
    // Note 69 is 440 Hz and 65 about 349 Hz. Each note sags slightly in pitch and has a quiet sine
    // an octave below for body; the second pair starts at 0.16 and must keep a common start to
    // sound as one note.
    tones.push_back({.wave = Wave::Triangle, .frequency = a, .endFrequency = a * 0.97f, .hold = 0.08f,
                     .envelope = {0.003f, 0.06f, 0.3f, 0.12f}, .gain = 0.6f});
    tones.push_back({.wave = Wave::Sine, .frequency = a * 0.5f, .hold = 0.08f, .envelope = {0.003f, 0.06f, 0.3f, 0.12f}, .gain = 0.3f});
    tones.push_back({.wave = Wave::Triangle, .frequency = f, .endFrequency = f * 0.94f, .start = 0.16f, .hold = 0.14f,
                     .envelope = {0.004f, 0.1f, 0.35f, 0.22f}, .gain = 0.6f, .vibratoRate = 5.5f, .vibratoDepth = 0.12f});
    tones.push_back({.wave = Wave::Sine, .frequency = f * 0.5f, .start = 0.16f, .hold = 0.14f,
                     .envelope = {0.004f, 0.1f, 0.35f, 0.22f}, .gain = 0.3f});
    return Synth::finish("click2", Synth::renderAll(tones));
}

sr::AudioClipPtr fanfare() {
    std::vector<Tone> tones;
    // C, E and G enter 0.1 apart, the last at 0.2, and lead into the held chord at 0.32.
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        tones.push_back({.wave = Wave::SoftSaw, .frequency = Synth::midiToHz(static_cast<float>(notes[i])), .start = 0.1f * i, .hold = 0.08f,
                         .envelope = {0.006f, 0.06f, 0.5f, 0.1f}, .gain = 0.35f, .harmonics = 5});
    Tone held{.wave = Wave::SoftSaw, .frequency = Synth::midiToHz(72), .start = 0.32f, .hold = 0.5f, .envelope = {0.012f, 0.25f, 0.55f, 0.6f},
              .gain = 0.22f, .harmonics = 5, .vibratoRate = 5.0f, .vibratoDepth = 0.08f};
    // The offsets are semitones above the held C: 0, 4, 7, 12 make a major chord with its octave.
    // The bell then adds a C and a G higher up at the same moment.
    Synth::chord(tones, held, {0, 4, 7, 12});
    Tone bell{.wave = Wave::Sine, .frequency = Synth::midiToHz(84), .start = 0.32f, .hold = 0.05f, .envelope = {0.002f, 0.3f, 0.0f, 0.7f},
              .gain = 0.25f, .fmRatio = 3.5f, .fmIndex = 2.0f, .fmDecay = 0.2f};
    Synth::chord(tones, bell, {0, 7});
    return Synth::finish("fanfare", Synth::renderAll(tones));
}

sr::AudioClipPtr doorSweep() {
    std::vector<Tone> tones;
    // The noise opens from a cutoff of 350 to 2600 while a faint sine rises by a fifth, from 220
    // to 330, which gives the sweep its upward motion.
    tones.push_back({.wave = Wave::Noise, .hold = 0.35f, .envelope = {0.18f, 0.3f, 0.7f, 0.35f}, .gain = 0.5f, .cutoff = 350,
                     .endCutoff = 2600, .seed = 7});
    tones.push_back({.wave = Wave::Sine, .frequency = 220, .endFrequency = 330, .hold = 0.3f, .envelope = {0.12f, 0.2f, 0.6f, 0.3f},
                     .gain = 0.12f});
    // A soft two-note chime as the door gives way.
    Tone ding{.wave = Wave::Sine, .frequency = Synth::midiToHz(76), .start = 0.22f, .hold = 0.04f, .envelope = {0.003f, 0.25f, 0.0f, 0.5f},
              .gain = 0.3f, .fmRatio = 2.0f, .fmIndex = 1.2f, .fmDecay = 0.15f};
    tones.push_back(ding);
    // push_back has stored a copy of the first chime note, so `ding` can be retuned and delayed
    // for the second without altering the first.
    ding.frequency = Synth::midiToHz(72);
    ding.start = 0.42f;
    tones.push_back(ding);
    return Synth::finish("door_sweep", Synth::renderAll(tones));
}

sr::AudioClipPtr soldChime() {
    std::vector<Tone> tones;
    // G, C and E rise 0.11 apart. The last starts at 0.22, the same time as the high-passed noise
    // and the low G below, so the three land together as the accent.
    const int notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i)
        tones.push_back({.wave = Wave::Sine, .frequency = Synth::midiToHz(static_cast<float>(notes[i])), .start = 0.11f * i, .hold = 0.05f,
                         .envelope = {0.002f, 0.35f, 0.0f, 0.6f}, .gain = 0.35f, .fmRatio = 3.5f, .fmIndex = 2.5f, .fmDecay = 0.25f});
    tones.push_back({.wave = Wave::Noise, .start = 0.22f, .hold = 0.02f, .envelope = {0.001f, 0.04f, 0.0f, 0.08f}, .gain = 0.12f,
                     .cutoff = 7000, .highPass = true, .seed = 3});
    tones.push_back({.wave = Wave::Sine, .frequency = Synth::midiToHz(67), .start = 0.22f, .hold = 0.2f, .envelope = {0.01f, 0.3f, 0.3f, 0.5f},
                     .gain = 0.15f});
    return Synth::finish("sold_chime", Synth::renderAll(tones));
}

sr::AudioClipPtr pop() {
    std::vector<Tone> tones;
    tones.push_back({.wave = Wave::Sine, .frequency = 280, .endFrequency = 900, .hold = 0.03f, .envelope = {0.002f, 0.04f, 0.2f, 0.07f},
                     .gain = 0.8f});
    // Stays an octave below the main sine for the whole glide: 140 to 450 under 280 to 900.
    tones.push_back({.wave = Wave::Triangle, .frequency = 140, .endFrequency = 450, .hold = 0.02f, .envelope = {0.002f, 0.03f, 0.1f, 0.05f},
                     .gain = 0.2f});
    return Synth::finish("pop", Synth::renderAll(tones));
}

sr::AudioClipPtr coinTick(int variant) {
    static constexpr std::array<float, 4> kPitch{1760, 1976, 2093, 1568};
    const int v = ((variant % 4) + 4) % 4;
    const float f = kPitch[static_cast<std::size_t>(v)];
    std::vector<Tone> tones;
    tones.push_back({.wave = Wave::Sine, .frequency = f, .hold = 0.01f, .envelope = {0.001f, 0.04f, 0.0f, 0.08f}, .gain = 0.6f,
                     .fmRatio = 2.76f, .fmIndex = 0.8f, .fmDecay = 0.02f});
    // A second, quieter tone a fifth higher follows 0.012 later; for variant 0 that is 2640 over
    // 1760.
    tones.push_back({.wave = Wave::Sine, .frequency = f * 1.5f, .start = 0.012f, .hold = 0.01f, .envelope = {0.001f, 0.03f, 0.0f, 0.06f},
                     .gain = 0.25f});
    return Synth::finish("coin_tick_" + std::to_string(v), Synth::renderAll(tones));
}

sr::AudioClipPtr footstep(int variant) {
    // A soft heel on tiles: a low thump under a short, dull scuff.
    static constexpr std::array<float, 4> kPitch{110, 125, 100, 118};
    const int v = ((variant % 4) + 4) % 4;
    const float f = kPitch[static_cast<std::size_t>(v)];
    std::vector<Tone> tones;
    tones.push_back({.wave = Wave::Sine, .frequency = f, .endFrequency = f * 0.7f, .hold = 0.01f,
                     .envelope = {0.002f, 0.05f, 0.0f, 0.05f}, .gain = 0.6f});
    // The cutoff grows with the variant, from 900 to 1350, so the steps differ in brightness as
    // well as in pitch.
    tones.push_back({.wave = Wave::Noise, .hold = 0.015f, .envelope = {0.001f, 0.03f, 0.0f, 0.04f}, .gain = 0.3f,
                     .cutoff = 900 + 150 * static_cast<float>(v), .seed = static_cast<std::uint32_t>(31 + v)});
    return Synth::finish("footstep_" + std::to_string(v), Synth::renderAll(tones));
}

sr::MusicParams musicParams(MusicStyle style, std::uint32_t seed) {
    if (style == MusicStyle::Menu)
        return {.bpm = 72, .root = 55, .drums = false, .busyBass = false, .melodyDensity = 0.3f, .seed = seed};
    // The offset of 1000 keeps the two styles from sharing a random sequence when they get the
    // same seed. The clip's name still shows the seed as passed in.
    return {.bpm = 108, .root = 60, .drums = true, .busyBass = true, .melodyDensity = 0.45f, .seed = seed + 1000};
}

sr::AudioClipPtr musicLoop(MusicStyle style, double seconds, std::uint32_t seed) {
    return Synth::musicLoop(musicParams(style, seed), seconds, musicName(style, seed));
}

sr::AudioClipPtr musicLoopInBackground(MusicStyle style, double seconds, std::uint32_t seed) {
    return Synth::musicLoopInBackground(musicParams(style, seed), seconds, musicName(style, seed));
}

}  // namespace sounds

namespace {

// Takes the clips by value and moves them into the entry, so a temporary list isn't copied again.
OrvSound make(SoundType type, std::vector<sr::AudioClipPtr> clips, float volume, float pitch) {
    OrvSound s;
    s.type = type;
    s.clips = std::move(clips);
    s.volume = volume;
    s.pitch = pitch;
    return s;
}

// Each recipe called here renders its clips on the spot, so the cost falls on the first call of
// soundTable. To add a sound, write a recipe and push one entry with its type.
std::vector<OrvSound> build() {
    using namespace sounds;
    std::vector<OrvSound> t;
    // Clicks and coin ticks repeat often, so they come in variants and sit lower in the mix.
    t.push_back(make(SoundType::BUTTON, {click(0), click(1), click(2)}, 0.7f, 1.0f));
    t.push_back(make(SoundType::Button2, {click2()}, 0.8f, 1.0f));
    t.push_back(make(SoundType::Achievement, {fanfare()}, 0.9f, 1.0f));
    t.push_back(make(SoundType::DoorOPen, {doorSweep()}, 0.6f, 1.0f));
    t.push_back(make(SoundType::SoldVehicle, {soldChime()}, 0.85f, 1.0f));
    t.push_back(make(SoundType::SmallPopup, {pop()}, 0.75f, 1.05f));
    t.push_back(make(SoundType::Collect, {coinTick(0), coinTick(1), coinTick(2)}, 0.45f, 1.0f));
    t.push_back(make(SoundType::Footstep, {footstep(0), footstep(1), footstep(2), footstep(3)}, 0.35f, 1.0f));
    return t;
}

}  // namespace

const std::vector<OrvSound>& soundTable() {
    // A function-local static is initialised once, even if several threads arrive together, and
    // the returned reference stays valid until the program ends.
    static const std::vector<OrvSound> table = build();
    return table;
}

const std::vector<sr::AudioClipPtr>& musicTracks() {
    // The menu loop comes first and the gameplay loop second. The seeds are fixed, so the
    // parameters are the same in each run; the gameplay loop is generated with 1007 but named
    // "music_gameplay_7".
    static const std::vector<sr::AudioClipPtr> tracks = {
        sounds::musicLoopInBackground(sounds::MusicStyle::Menu, 16, 3),
        sounds::musicLoopInBackground(sounds::MusicStyle::Gameplay, 16, 7),
    };
    return tracks;
}

}  // namespace game
