#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sr {

enum class Wave { Sine, Triangle, SoftSaw, Noise };

// Attack and release in seconds; sustain is a level (0..1) reached after the decay.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.15f;
};

// One note. It sounds from `start` for `hold` seconds, then releases; the release always
// reaches zero, so a note never ends in a click.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440;     // Hz at the start
    float endFrequency = 0;    // exponential sweep to this over the whole note; 0 keeps the pitch
    float start = 0;           // seconds into the buffer
    float hold = 0.1f;         // seconds before the release begins
    Envelope envelope;
    float gain = 0.5f;
    int harmonics = 4;         // soft saw: partials 1..n at 1/n, gently rolled off
    float fmRatio = 0;         // FM bell: modulator at frequency x ratio ...
    float fmIndex = 0;         // ... with this index at the start ...
    float fmDecay = 0.3f;      // ... falling by e every fmDecay seconds
    float cutoff = 0;          // noise: one-pole low-pass in Hz (0 = white)
    float endCutoff = 0;       // noise: the cutoff sweeps to this; 0 keeps it
    bool highPass = false;     // noise: keep what the low-pass removes
    float vibratoRate = 0;     // Hz
    float vibratoDepth = 0;    // semitones
    std::uint32_t seed = 1;    // noise: its sequence
    float length() const { return hold + envelope.release; }
};

// Parameters of a generated loop: chords, bass, a light melody and, if asked, soft drums.
struct MusicParams {
    float bpm = 76;
    int root = 53;             // MIDI note of the key (53 = F3)
    bool drums = false;
    bool busyBass = false;     // eighth notes instead of long notes
    float melodyDensity = 0.4f;  // chance of a melody note on each eighth
    std::uint32_t seed = 1;
};

// Synthesis building blocks: tones, their mix and the finishing of a clip, and generated music
// loops, at 44100 Hz mono. Noise and melodies come from hashes of the seed, not the game's
// generator: a clip is content, and making one must not change the game's random sequence.
class Synth {
public:
    static constexpr int kRate = AudioClip::kDefaultRate;

    static float midiToHz(float midi);
    // Adds the tone into buffer; with wrap, what runs past the end continues at the start.
    static void render(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
    static std::vector<float> renderAll(const std::vector<Tone>& tones, double seconds = 0);
    // One tone per interval above base.frequency, in semitones.
    static void chord(std::vector<Tone>& out, const Tone& base, std::initializer_list<int> semitones);
    static void normalise(std::vector<float>& buffer, float peak = 0.8f);
    static void fadeEdges(std::vector<float>& buffer, double fadeIn = 0.002, double fadeOut = 0.005);
    // One-pole low-pass; circular runs the filter around the loop so the seam stays smooth.
    static void lowPass(std::vector<float>& buffer, float cutoffHz, bool circular = false);
    // Normalised, faded at both ends, named.
    static AudioClipPtr finish(std::string name, std::vector<float> samples);

    // A seamless loop of whole bars, exactly `seconds` long (the tempo bends a little to fit).
    static AudioClipPtr musicLoop(const MusicParams& params, double seconds, std::string name);
    static std::vector<float> renderMusic(const MusicParams& params, double seconds);
    // The same loop, made on a worker thread: the clip exists at once (with its length), its
    // samples when first asked for.
    static AudioClipPtr musicLoopInBackground(const MusicParams& params, double seconds, std::string name);
};

}  // namespace sr
