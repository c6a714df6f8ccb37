/*
 * Makes sounds by adding tones into mono float buffers. render() draws one tone, an oscillator
 * shaped by an envelope, on top of what the buffer already holds; it either grows the buffer to
 * fit or wraps round its end so that a loop joins up with itself. For music, renderMusic() picks
 * chords and a rhythm from a seeded generator, renders pad, bass and drums into one buffer and the
 * melody into another, then adds an echo, filters and normalises. Oscillator phases are counted in
 * cycles, not radians, and times become whole sample counts through samplesFor().
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Random.h"

namespace sr {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;

struct SineTable {
    // The extra entry at the end lets the interpolation read v[i + 1] when i is the last index,
    // 4095.
    std::array<float, kTableSize + 1> v;
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i) v[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    }
};
const SineTable& sineTable() {
    // Built on first use. The language makes this initialisation thread-safe, which matters
    // because music can be rendered on a worker thread.
    static const SineTable t;
    return t;
}

// Phase in cycles, any value.
// Truncation instead of std::floor: without SSE4.1 floor is a library call, and this runs per sample.
inline double wrapUnit(double phase) {
    double f = phase - static_cast<double>(static_cast<long long>(phase));
    // The cast truncates toward zero, so a negative phase leaves a negative fraction: -0.25
    // becomes 0.75.
    return f < 0 ? f + 1.0 : f;
}

// Table lookup with the table passed in, so the per-sample path has no guard check to pass.
inline float sineAt(const float* v, double phase) {
    const float x = static_cast<float>(wrapUnit(phase)) * kTableSize;
    // A phase just under 1 can round up to 1.0 as a float, making x 4096. The limit keeps i at
    // 4095, and frac is then 1, which reads the last entry.
    const int i = std::min(static_cast<int>(x), kTableSize - 1);
    const float frac = x - static_cast<float>(i);
    return v[i] + (v[i + 1] - v[i]) * frac;
}

inline std::uint32_t hash(std::uint32_t x) { return hashBits(x); }

// Deterministic draws for melodies and noise: content of a clip, independent of the game's generator.
struct Hasher {
    std::uint32_t state;
    explicit Hasher(std::uint32_t seed) : state(hash(seed * 0x9E3779B9U + 0x632BE5ABU)) {}
    std::uint32_t next() { return state = hash(state + 0x9E3779B9U); }
    // Uses the top 24 bits, which a float holds exactly, so the result stays below 1.
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint32_t>(n)) : 0; }
};

// The share of the gap to the input that the filter closes per sample, as in y += a * (x - y). The
// 1 Hz floor keeps it above zero, so the filter always moves.
inline float onePoleCoefficient(float cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / Synth::kRate));
}

std::size_t samplesFor(double seconds) { return seconds > 0 ? static_cast<std::size_t>(std::lround(seconds * Synth::kRate)) : 0; }

}  // namespace

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz.
float Synth::midiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Envelope, pitch, FM depth and noise colour change at a control rate of one value per block;
// within a block the envelope is interpolated linearly and only the oscillator runs per sample.
void Synth::render(std::vector<float>& buffer, const Tone& t, bool wrap) {
    constexpr std::size_t kBlock = 32;
    const double rate = kRate;
    const double invRate = 1.0 / rate;
    const std::size_t n = samplesFor(t.length());
    const std::size_t start = samplesFor(t.start);
    if (n == 0) return;
    // With wrap the buffer's size is the loop length, so the caller has to size it first; an empty
    // one is left alone.
    if (!wrap && buffer.size() < start + n) buffer.resize(start + n, 0.0f);
    const std::size_t size = buffer.size();
    if (size == 0) return;

    const Envelope& e = t.envelope;
    // At least one sample here and in releaseN, since both are divisors.
    const double attackN = static_cast<double>(std::max<std::size_t>(1, samplesFor(e.attack)));
    const std::size_t holdN = std::min(n, samplesFor(t.hold));
    const double releaseN = static_cast<double>(std::max<std::size_t>(1, n - holdN));
    const double decayN = std::max(1e-6, static_cast<double>(e.decay) * rate);
    const double sustain = std::clamp(static_cast<double>(e.sustain), 0.0, 1.0);
    // Rises linearly to 1, then decays exponentially towards the sustain level. With sustain 0.5,
    // one decay time after the attack the level is about 0.68.
    auto held = [&](double i) {  // level before the release
        if (i < attackN) return i / attackN;
        return sustain + (1.0 - sustain) * std::exp(-(i - attackN) / decayN);
    };
    // The release starts from the level actually reached, so a hold that ends halfway through the
    // attack falls from 0.5 without a jump.
    const double releaseFrom = holdN > 0 ? held(static_cast<double>(holdN)) : 0.0;
    auto envAt = [&](double i) {
        if (i < static_cast<double>(holdN)) return held(i);
        double r = std::max(0.0, 1.0 - (i - static_cast<double>(holdN)) / releaseN);
        // Squaring makes the release drop fast and land gently: halfway through, a quarter of the
        // level is left.
        return releaseFrom * r * r;
    };

    // An exponential sweep covers equal musical intervals in equal times. From 110 to 42 Hz it
    // passes about 68 Hz at the midpoint, not 76.
    const double sweepPerSample = t.endFrequency > 0 && t.frequency > 0 ? std::log(t.endFrequency / t.frequency) / n : 0.0;
    // Turns a depth in semitones into a relative frequency change: 0.06 becomes about 0.35 percent
    // either way.
    const double vibDepth = t.vibratoDepth != 0 ? std::exp2(t.vibratoDepth / 12.0) - 1.0 : 0.0;
    const bool fm = t.fmRatio > 0 && t.fmIndex > 0;
    // Without a decay time the huge divisor keeps the exponential at 1, so the FM depth stays
    // constant.
    const double fmDecayN = t.fmDecay > 0 ? t.fmDecay * rate : 1e300;
    const double cutSweepPerSample = t.endCutoff > 0 && t.cutoff > 0 ? std::log(t.endCutoff / t.cutoff) / n : 0.0;
    const std::uint32_t noiseSeed = hash(t.seed * 0x85EBCA6BU + 1);
    const int harmonics = std::max(1, t.harmonics);
    float sawWeights[16];
    {
        float sum = 0;
        // Dividing by the sum below keeps the mixed harmonics within -1..1. Two harmonics weigh
        // about 0.69 and 0.31.
        for (int h = 1; h <= std::min(harmonics, 16); ++h) sum += sawWeights[h - 1] = 1.0f / (h * (1.0f + 0.15f * h));
        for (int h = 0; h < std::min(harmonics, 16); ++h) sawWeights[h] /= sum;
    }

    const float* sine = sineTable().v.data();
    double phase = 0, modPhase = 0;
    float lp = 0;
    float tmp[kBlock];
    std::size_t out = start % size;
    double env0 = envAt(0);
    for (std::size_t b = 0; b < n; b += kBlock) {
        const std::size_t m = std::min(kBlock, n - b);
        const double mid = static_cast<double>(b) + 0.5 * static_cast<double>(m);
        const double env1 = envAt(static_cast<double>(b + m));
        const float envStart = static_cast<float>(env0), envStep = static_cast<float>((env1 - env0) / static_cast<double>(m));
        // The next block starts at the level this one ends on, so the interpolated envelope has no
        // steps at block edges.
        env0 = env1;

        double f = t.frequency * (sweepPerSample != 0 ? std::exp(sweepPerSample * mid) : 1.0);
        if (vibDepth != 0) f *= 1.0 + vibDepth * std::sin(kTwoPi * t.vibratoRate * mid * invRate);
        const double inc = f * invRate;

        // Phases of the block from its start, so no sample waits on the one before it.
        double ph[kBlock];
        for (std::size_t j = 0; j < m; ++j) ph[j] = phase + inc * static_cast<double>(j);
        // Carrying the phase over keeps the waveform continuous when the frequency changes between
        // blocks, and wrapping it keeps the numbers small and precise.
        phase = wrapUnit(phase + inc * static_cast<double>(m));

        switch (t.wave) {
            case Wave::Sine:
                if (fm) {
                    // Dividing by two pi turns the index from radians into cycles, the unit of ph:
                    // 1.4 becomes about 0.22.
                    const double index = t.fmIndex / kTwoPi * std::exp(-mid / fmDecayN);
                    const double modInc = inc * t.fmRatio;
                    for (std::size_t j = 0; j < m; ++j)
                        tmp[j] = sineAt(sine, ph[j] + index * sineAt(sine, modPhase + modInc * static_cast<double>(j)));
                    // The modulator needs its own phase: with a fractional ratio it could not be
                    // worked out from the wrapped carrier phase.
                    modPhase = wrapUnit(modPhase + modInc * static_cast<double>(m));
                } else {
                    for (std::size_t j = 0; j < m; ++j) tmp[j] = sineAt(sine, ph[j]);
                }
                break;
            case Wave::Triangle: {
                // Float phases within the block (the start is exact in double): lets the loop vectorise.
                const float p0 = static_cast<float>(wrapUnit(ph[0] + 0.25)), fi = static_cast<float>(inc);
                for (std::size_t j = 0; j < m; ++j) {
                    float p = p0 + fi * static_cast<float>(j);
                    p -= static_cast<float>(static_cast<int>(p));
                    // The quarter-cycle offset in p0 makes the wave start at zero and rise, as the
                    // sine does: p = 0.25 gives 0 and p = 0.5 gives 1.
                    tmp[j] = 1.0f - 4.0f * std::abs(p - 0.5f);
                }
                break;
            }
            case Wave::SoftSaw:
                for (std::size_t j = 0; j < m; ++j) {
                    float s = 0;
                    // Wrapping the phase drops whole cycles, and these stay whole when multiplied
                    // by h + 1, so the harmonics remain in step across blocks.
                    for (int h = 0; h < std::min(harmonics, 16); ++h) s += sawWeights[h] * sineAt(sine, ph[j] * (h + 1));
                    tmp[j] = s;
                }
                break;
            case Wave::Noise: {
                const float cutoff = static_cast<float>(t.cutoff * (cutSweepPerSample != 0 ? std::exp(cutSweepPerSample * mid) : 1.0));
                const float a = onePoleCoefficient(t.cutoff > 0 ? cutoff : 20000.0f);
                for (std::size_t j = 0; j < m; ++j) {
                    const auto i = static_cast<std::uint32_t>(b + j);
                    // The noise depends only on the sample's index in the tone and the seed, so a
                    // tone repeats exactly. The scaling maps the 32-bit hash onto -1..1.
                    float white = static_cast<float>(hash(i * 0x9E3779B9U ^ noiseSeed)) / 2147483648.0f - 1.0f;
                    lp += a * (white - lp);
                    // The high-pass is what remains once the low-passed part is taken away. With
                    // neither a cutoff nor highPass, the noise goes out unfiltered.
                    tmp[j] = t.highPass ? white - lp : (t.cutoff > 0 ? lp : white);
                }
                break;
            }
        }

        const float gain = t.gain;
        std::size_t j = 0;
        while (j < m) {
            // Splits the block where the buffer ends: with 10 samples left, a block of 32 writes
            // 10 there and 22 from the start.
            const std::size_t run = std::min(m - j, size - out);
            float* dst = buffer.data() + out;
            for (std::size_t k = 0; k < run; ++k)
                dst[k] += tmp[j + k] * (envStart + envStep * static_cast<float>(j + k)) * gain;
            j += run;
            out += run;
            if (out == size) {
                // Without wrap the buffer was sized to hold the whole tone, so its end is reached
                // no earlier than the tone's last sample.
                if (!wrap) return;
                out = 0;
            }
        }
    }
}

// The length given is a minimum, because render() extends the buffer for tones that ring past it.
std::vector<float> Synth::renderAll(const std::vector<Tone>& tones, double seconds) {
    std::vector<float> buffer(samplesFor(seconds), 0.0f);
    for (const auto& t : tones) render(buffer, t);
    return buffer;
}

void Synth::chord(std::vector<Tone>& out, const Tone& base, std::initializer_list<int> semitones) {
    std::uint32_t k = 0;
    for (int s : semitones) {
        Tone t = base;
        float ratio = std::exp2(s / 12.0f);
        t.frequency *= ratio;
        // Scaled by the same ratio, so a sweep covers the same interval on each note of the chord.
        if (t.endFrequency > 0) t.endFrequency *= ratio;
        t.seed = base.seed + ++k;
        out.push_back(t);
    }
}

void Synth::normalise(std::vector<float>& buffer, float peak) {
    float m = 0;
    for (float s : buffer) m = std::max(m, std::abs(s));
    // A silent buffer has no peak to scale to, and dividing by it would blow up.
    if (m < 1e-9f) return;
    float k = peak / m;
    for (float& s : buffer) s *= k;
}

// The outermost samples are multiplied by zero, so the clip starts and ends without a click. In a
// buffer shorter than both fades together, they overlap and multiply.
void Synth::fadeEdges(std::vector<float>& buffer, double fadeIn, double fadeOut) {
    const std::size_t size = buffer.size();
    const std::size_t in = std::min(size, samplesFor(fadeIn));
    const std::size_t out = std::min(size, samplesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i) buffer[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) buffer[size - 1 - i] *= static_cast<float>(i) / out;
}

void Synth::lowPass(std::vector<float>& buffer, float cutoffHz, bool circular) {
    const float a = onePoleCoefficient(cutoffHz);
    float y = 0;
    if (circular)  // settle the filter on the loop's end first, as if it had been playing round
        for (float s : buffer) y += a * (s - y);
    // y carries on from the warm-up pass when circular; otherwise it starts at zero, and the first
    // samples are pulled towards silence.
    for (float& s : buffer) s = (y += a * (s - y));
}

AudioClipPtr Synth::finish(std::string name, std::vector<float> samples) {
    // Fading comes first so that the peak is measured on the samples that will really be heard.
    fadeEdges(samples);
    normalise(samples, 0.8f);
    return AudioClip::make(std::move(name), std::move(samples), kRate);
}

// ---- Music ----

namespace {

struct Chord {
    int degree;                 // semitones above the key
    std::array<int, 4> notes;   // intervals above the chord root; the 4th is the seventh
};

constexpr Chord I{0, {0, 4, 7, 11}}, ii{2, {0, 3, 7, 10}}, IV{5, {0, 4, 7, 11}}, V{7, {0, 4, 7, 10}}, vi{9, {0, 3, 7, 10}};
const std::array<std::array<Chord, 4>, 4> kProgressions{{{I, vi, IV, V}, {I, V, vi, IV}, {vi, IV, I, V}, {I, IV, ii, V}}};

// The pitch nearest to `near` with the same pitch class as `note`.
int placeNear(int note, int near) {
    while (note < near - 6) note += 12;
    while (note > near + 5) note -= 12;
    // The result lies in near - 6 to near + 5, twelve values, so exactly one octave of the note
    // fits. Note 67 near 52 becomes 55.
    return note;
}

}  // namespace

AudioClipPtr Synth::musicLoopInBackground(const MusicParams& p, double seconds, std::string name) {
    // The length announced here applies the same one-second minimum as renderMusic(), so the two
    // have to change together. The lambda takes its own copy of p, since the worker may run after
    // this call returns.
    return AudioClip::later(std::move(name), samplesFor(std::max(seconds, 1.0)), kRate,
                            [=] { return renderMusic(p, seconds); });
}

AudioClipPtr Synth::musicLoop(const MusicParams& p, double seconds, std::string name) {
    return AudioClip::make(std::move(name), renderMusic(p, seconds), kRate);
}

std::vector<float> Synth::renderMusic(const MusicParams& p, double seconds) {
    const float bpm = std::clamp(p.bpm, 30.0f, 240.0f);
    seconds = std::max(seconds, 1.0);
    const double barGuess = 240.0 / bpm;
    long bars = std::max(1L, std::lround(seconds / barGuess));
    // From four bars up, the count is rounded to whole four-bar progressions. For 30 s at 90 bpm,
    // 11.25 bars become 11 and then 12, so a beat lasts 0.625 s, which is 96 bpm.
    if (bars >= 4) bars = std::max(4L, std::lround(bars / 4.0) * 4);
    const double beat = seconds / (bars * 4.0);  // the tempo bends so whole bars fill the loop
    const std::size_t n = samplesFor(seconds);
    const float menuLike = p.drums ? 0.0f : 1.0f;

    // One generator serves the progression, the rhythm and then the melody steps, in that order.
    // An added or moved draw changes the later choices for existing seeds.
    Hasher rng(p.seed);
    const auto& prog = kProgressions[static_cast<std::size_t>(rng.below(4))];
    std::vector<float> mix(n, 0.0f), melody(n, 0.0f);

    // The accompaniment repeats with the four-bar progression: when the loop is several
    // progressions long, make one and lay it down again (half the work for a 30 s loop).
    const long reps = (bars % 4 == 0 && n % static_cast<std::size_t>(bars / 4) == 0) ? bars / 4 : 1;
    // Repeating needs both the bars and the samples to divide evenly, or the copies would not fill
    // the loop. Twelve bars give three copies of a four-bar section.
    const long sectionBars = bars / reps;
    std::vector<float> section(n / static_cast<std::size_t>(reps), 0.0f);

    for (long b = 0; b < sectionBars; ++b) {
        const Chord& c = prog[static_cast<std::size_t>(b % 4)];
        const float barStart = static_cast<float>(b * 4 * beat);

        // Pad: the chord around the key's octave, slow swell, the tail ringing into the next bar.
        for (int k = 0; k < (p.drums ? 3 : 4); ++k) {
            // Placing the notes near one centre keeps them from root - 2 to root + 9 whatever the
            // chord, so the pad changes chords without leaping. With drums, the seventh is left
            // out.
            int note = placeNear(p.root + c.degree + c.notes[static_cast<std::size_t>(k)], p.root + 4);
            render(section, {.wave = Wave::Triangle, .frequency = midiToHz(static_cast<float>(note)), .start = barStart,
                         .hold = static_cast<float>(beat * 3.5), .envelope = {static_cast<float>(beat * 0.9), 0.6f, 0.8f,
                                                                               static_cast<float>(beat * 1.2)},
                         .gain = 0.07f, .vibratoRate = 0.4f + 0.13f * k, .vibratoDepth = 0.06f},
                   true);
        }

        // Bass.
        const int bassRoot = placeNear(p.root + c.degree, p.root - 17);
        // bassRoot lies 12 to 23 semitones below the key's root, clear of the pad.
        if (p.busyBass) {
            static constexpr std::array<int, 8> kPattern{0, 0, 12, 0, 7, 0, 12, 7};
            for (int e = 0; e < 8; ++e)
                render(section, {.wave = Wave::SoftSaw, .frequency = midiToHz(static_cast<float>(bassRoot + kPattern[static_cast<std::size_t>(e)])),
                             .start = static_cast<float>(barStart + e * beat * 0.5), .hold = static_cast<float>(beat * 0.3),
                             .envelope = {0.006f, 0.12f, 0.35f, static_cast<float>(beat * 0.2)}, .gain = 0.26f, .harmonics = 3},
                       true);
        } else {
            for (int h = 0; h < 2; ++h)
                render(section, {.wave = Wave::SoftSaw, .frequency = midiToHz(static_cast<float>(bassRoot + (h == 1 ? 7 : 0))),
                             .start = static_cast<float>(barStart + h * beat * 2), .hold = static_cast<float>(beat * 1.7),
                             .envelope = {0.02f, 0.4f, 0.5f, static_cast<float>(beat * 0.4)}, .gain = 0.3f, .harmonics = 2},
                       true);
        }

        // Soft drums: a round kick, hats on the off-beats, a light snap on two and four.
        if (p.drums) {
            for (int k = 0; k < 2; ++k)
                render(section, {.wave = Wave::Sine, .frequency = 110, .endFrequency = 42, .start = static_cast<float>(barStart + k * 2 * beat),
                             .hold = 0.05f, .envelope = {0.002f, 0.08f, 0.0f, 0.12f}, .gain = 0.45f},
                       true);
            for (int e = 1; e < 8; e += 2)
                render(section, {.wave = Wave::Noise, .start = static_cast<float>(barStart + e * beat * 0.5), .hold = 0.005f,
                             .envelope = {0.001f, 0.02f, 0.0f, 0.03f}, .gain = 0.09f, .cutoff = 6000, .highPass = true,
                             .seed = static_cast<std::uint32_t>(b * 8 + e)},
                       true);
            for (int k = 1; k < 4; k += 2)
                render(section, {.wave = Wave::Noise, .start = static_cast<float>(barStart + k * beat), .hold = 0.01f,
                             .envelope = {0.002f, 0.05f, 0.0f, 0.1f}, .gain = 0.12f, .cutoff = 2200,
                             .seed = static_cast<std::uint32_t>(977 + b * 4 + k)},
                       true);
        }
    }
    for (long r = 0; r < reps; ++r)
        std::copy(section.begin(), section.end(), mix.begin() + static_cast<std::ptrdiff_t>(r * static_cast<long>(section.size())));

    // Melody: one two-bar rhythm repeated, pitches walking the pentatonic scale and landing on
    // chord tones on the strong beats. The loop's last eighth rests so the seam breathes.
    static constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    std::array<bool, 16> rhythm{};
    for (int e = 0; e < 16; ++e) {
        // With a density of 0.5 the chance is 0.8 on every fourth eighth, 0.5 on the other even
        // ones and 0.4 on the odd ones.
        float chance = p.melodyDensity + ((e % 4) == 0 ? 0.3f : 0.0f) - ((e % 2) == 1 ? 0.1f : 0.0f);
        rhythm[static_cast<std::size_t>(e)] = rng.unit() < chance;
    }
    int step = 5;  // index into two octaves of the scale
    const long eighths = bars * 8;
    for (long e = 0; e < eighths - 1; ++e) {
        if (!rhythm[static_cast<std::size_t>(e % 16)]) continue;
        // The note lasts until the next onset in the rhythm, but no longer than three eighths, and
        // stops short of the final rest.
        int len = 1;
        while (len < 3 && e + len < eighths - 1 && !rhythm[static_cast<std::size_t>((e + len) % 16)]) ++len;
        step = std::clamp(step + rng.below(5) - 2, 0, 9);
        // Step 7 is the third scale note one octave up: 12 + 4 + 12 makes root + 28.
        int note = p.root + 12 + kPentatonic[static_cast<std::size_t>(step % 5)] + 12 * (step / 5);
        if (e % 4 == 0) {  // strong beat: nearest chord tone
            const Chord& c = prog[static_cast<std::size_t>((e / 8) % 4)];
            int best = note, bestDist = 99;
            for (int k = 0; k < 3; ++k) {
                int cand = placeNear(p.root + c.degree + c.notes[static_cast<std::size_t>(k)], note);
                if (std::abs(cand - note) < bestDist) bestDist = std::abs(cand - note), best = cand;
            }
            // Only the note moves to the chord tone; step keeps its value, so the walk goes on
            // from where it was.
            note = best;
        }
        const float hold = static_cast<float>(beat * 0.5 * len * 0.7);
        render(melody, {.wave = p.drums ? Wave::Triangle : Wave::Sine, .frequency = midiToHz(static_cast<float>(note)),
                        .start = static_cast<float>(e * beat * 0.5), .hold = hold,
                        .envelope = {0.006f, 0.25f, 0.4f, static_cast<float>(beat * 0.6)}, .gain = 0.16f,
                        .fmRatio = menuLike > 0 ? 1.0f : 2.0f, .fmIndex = menuLike > 0 ? 1.4f : 0.6f, .fmDecay = 0.35f},
               true);
    }
    // Echo on the melody, a dotted eighth apart, taken round the loop.
    const std::size_t delay = samplesFor(beat * 0.75);
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from going below zero. With n =
        // 1000 and delay = 300, sample 100 takes its echoes from 800 and 500. Reading melody
        // rather than mix limits the echo to these two repeats.
        float echo = 0.32f * melody[(i + n - delay % n) % n] + 0.12f * melody[(i + n - (2 * delay) % n) % n];
        mix[i] += melody[i] + echo;
    }

    lowPass(mix, p.drums ? 9000.0f : 6000.0f, true);
    // Comes last because the filter changes the peak.
    normalise(mix, 0.8f);
    return mix;
}

}  // namespace sr
