/*
 * Builds short clips and a music loop from sums of decaying sines and wraps samples in a WAV
 * header. SynthesizeSound picks a recipe by name; the recipes mix notes into a float buffer, scale
 * it to a set peak and, except for the loop, fade its ends. EncodeWav then turns the floats into
 * 16-bit values. No random source or clock is involved, so the same name gives the same samples.
 */
#include "tools/contentc/WavSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace contentc {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Equal temperament around A4, note 69: each 12 steps double the frequency, so 81 gives 880 Hz.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Rounds to the nearest sample: 0.003 s is 132.3 samples, so 132.
size_t Samples(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate + 0.5);
}

// A struck, bell-like note: a few partials with their own decays, a 4 ms attack.
// `wrap` adds the tail past the end back at the start (for loops).
void AddBell(std::vector<float>& out, double start, double hz, double length, double gain,
             double decay, bool wrap = false) {
    struct Partial {
        double ratio, amp, decayScale;
    };
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 1.6}, {3.0, 0.22, 2.4}, {4.2, 0.12, 3.5}};
    const size_t first = Samples(start);
    const size_t count = Samples(length);
    const double attack = 0.004;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= out.size()) {
            // A one-shot clip ends here, while a loop carries on from its start. The test for an
            // empty buffer also keeps the modulo below from dividing by zero.
            if (!wrap || out.empty()) break;
            at %= out.size();
        }
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = std::min(1.0, t / attack);
        double v = 0;
        for (const Partial& p : kPartials) {
            // The higher partials have larger decay scales, so the note starts bright and soon
            // rings on its base tone alone.
            v += p.amp * std::exp(-t * decay * p.decayScale) * std::sin(kTwoPi * hz * p.ratio * t);
        }
        // Added, not assigned, so overlapping notes mix. The sum may pass 1 until Normalize scales
        // it.
        out[at] += static_cast<float>(gain * env * v);
    }
}

// Sets the loudest sample to `peak`, raising quiet clips as well as lowering loud ones. Silence is
// left as it is, since there is nothing to divide by.
void Normalize(std::vector<float>& s, float peak) {
    float max = 0;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max <= 0) return;
    const float k = peak / max;
    for (float& v : s) v *= k;
}

// Short fade at both ends so clips never start or stop on a click.
void FadeEdges(std::vector<float>& s, double seconds) {
    // At most half the clip, so the two fades of a very short clip do not overlap.
    const size_t n = std::min(s.size() / 2, Samples(seconds));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

// Each pair is a MIDI note and its start in seconds, and each note rings until the clip ends. The
// 0.5 gain sets no final loudness because Normalize rescales the sum; it would matter only if
// notes had different gains.
std::vector<float> Chime(const std::vector<std::pair<int, double>>& notes, double length,
                         double decay) {
    std::vector<float> s(Samples(length), 0.0f);
    for (const auto& [midi, at] : notes) AddBell(s, at, NoteHz(midi), length - at, 0.5, decay);
    Normalize(s, 0.7f);
    FadeEdges(s, 0.003);
    return s;
}

std::vector<float> Buzz() {
    // Two detuned low square-ish tones with a falling pitch: an unmistakable "no".
    const double length = 0.38;
    std::vector<float> s(Samples(length), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The phase is hz times t, so the heard pitch falls twice as fast as hz does: hz goes from
        // 180 to 130, the pitch from 180 to 80 Hz.
        const double hz = 180.0 - 50.0 * t / length;
        double v = 0;
        for (int k = 1; k <= 9; k += 2) {  // odd harmonics of a square wave, softened
            v += std::sin(kTwoPi * hz * k * t) / (k * k * 0.6 + 0.4);
            // The second voice is 1.2 % sharp, about 2 Hz at the start, which makes the two beat
            // against each other.
            v += 0.6 * std::sin(kTwoPi * hz * 1.012 * k * t) / (k * k * 0.6 + 0.4);
        }
        const double env = std::min(1.0, t / 0.01) * std::exp(-t * 3.0);
        s[i] = static_cast<float>(v * env);
    }
    Normalize(s, 0.6f);
    FadeEdges(s, 0.01);
    return s;
}

// A 12 s loop (24 beats at 120 bpm) on the major pentatonic scale: a plucked
// melody over a soft bass, tails wrapped so the end joins the start.
std::vector<float> BackgroundLoop() {
    const double beat = 0.5;
    const int beats = 24;
    // 12 s at 44100 Hz are 529200 samples. The wrapped tails rely on this being the exact loop
    // length.
    std::vector<float> s(Samples(beat * beats), 0.0f);
    // Scale degrees of C-D-E-G-A over two octaves (C5 = 72); -1 is a rest.
    static constexpr int kScale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    static constexpr int kMelody[48] = {2, -1, 3, 4,  5, -1, 4, 3,  2, 3,  1, -1, 0, -1, 1, 2,
                                        3, -1, 2, 1,  0, 1,  2, -1, 4, -1, 5, 6,  7, -1, 6, 5,
                                        4, 5,  3, -1, 2, -1, 3, 4,  5, 4,  3, 2,  1, -1, 0, -1};
    for (int i = 0; i < 48; ++i) {  // eighth notes
        if (kMelody[i] < 0) continue;
        // Accents every fourth eighth note, which is every second beat.
        const double gain = (i % 4 == 0) ? 0.30 : 0.22;
        // The last note starts at 11.5 s and rings for 1.6 s, so its final 1.1 s is mixed into the
        // opening of the loop.
        AddBell(s, i * beat / 2, NoteHz(kScale[kMelody[i]]), 1.6, gain, 3.2, true);
    }
    static constexpr int kBass[6] = {48, 45, 43, 48, 45, 43};  // C3 A2 G2, one per bar
    for (int bar = 0; bar < 6; ++bar) {
        // The root sounds on beats 1 and 3, and the softer note 7 semitones above it, a fifth, on
        // beats 2 and 4.
        for (int b = 0; b < 4; b += 2) {
            AddBell(s, (bar * 4 + b) * beat, NoteHz(kBass[bar]), 1.4, 0.35, 2.0, true);
            AddBell(s, (bar * 4 + b + 1) * beat, NoteHz(kBass[bar] + 7), 1.0, 0.15, 2.5, true);
        }
    }
    // No FadeEdges here: a fade would leave a dip at the seam each time the loop comes round.
    Normalize(s, 0.5f);
    return s;
}

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order is.
void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {"ture",   "false", "ReceiveGold",
                                                   "finish", "red",   "BGM_Game"};
    return names;
}

// A name added to SoundNames needs a branch here too, since an unknown name falls through to an
// empty clip.
std::vector<float> SynthesizeSound(const std::string& name) {
    if (name == "ture") return Chime({{84, 0.0}, {91, 0.07}}, 0.45, 7.0);           // C6, G6
    if (name == "ReceiveGold") return Chime({{95, 0.0}, {100, 0.05}}, 0.28, 14.0);  // B6, E7
    if (name == "finish") {
        return Chime({{72, 0.0}, {76, 0.12}, {79, 0.24}, {84, 0.36}, {88, 0.48}}, 1.5, 2.6);
    }
    if (name == "red") return Chime({{88, 0.0}, {91, 0.08}, {96, 0.16}}, 0.7, 5.0);
    if (name == "false") return Buzz();
    if (name == "BGM_Game") return BackgroundLoop();
    return {};
}

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. One sample
    // gives 2 data bytes, a RIFF size of 38 and a file of 46 bytes.
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The length of the format block, from the PCM tag to the bits per sample.
    PutU32(b, 16);
    PutU16(b, 1);  // PCM
    PutU16(b, 1);  // mono
    PutU32(b, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: two for each mono sample.
    PutU32(b, static_cast<std::uint32_t>(sampleRate * 2));
    PutU16(b, 2);   // block align
    PutU16(b, 16);  // bits per sample
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (float v : samples) {
        // Clamped before the conversion because a larger value would not fit 16 bits. Full scale
        // is 32767 on both sides, so -1 becomes -32767.
        const float c = std::clamp(v, -1.0f, 1.0f);
        const auto q = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        PutU16(b, static_cast<std::uint16_t>(q));
    }
    return b;
}

}  // namespace contentc
