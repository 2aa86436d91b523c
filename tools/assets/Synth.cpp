/*
 * Builds sounds by summing voices, drums and noise into one sample buffer. The generators compute
 * a voice sample by sample and hand each value to Add, which wraps or drops it at the buffer's
 * ends. Echo and Normalize work on what is already in the buffer, so notes come first, then Echo,
 * and Normalize last, as sums may pass 1 until then. One noise state runs through a whole track,
 * so reordering calls changes the noise, while the same calls repeat the same samples.
 */
#include "tools/assets/Synth.h"

#include <algorithm>
#include <cmath>

namespace {

// sin(2 pi p) to about 0.1 %: far below what the ear notices, and it keeps
// the generator quick (it runs in every build).
double FastSine(double p) {
    const double y = p - std::floor(p) - 0.5;  // -0.5 .. 0.5, and sin(2 pi p) = -sin(2 pi y)
    // A parabola gives the rough sine and the next line bends it closer. For p = 1/12, y is
    // -0.4167 and s goes from -0.5556 to -0.5, so the result is 0.5, the sine of 30 degrees.
    double s = 8 * y - 16 * y * std::fabs(y);
    s = 0.225 * (s * std::fabs(s) - s) + s;
    return -s;
}

// Phase counts cycles, not radians, and may grow without limit because only its fraction is used.
// The caller supplies the noise value, as the generator state lives in the track.
double Oscillator(Wave wave, double phase, float noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return FastSine(p);
        case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
        case Wave::Pulse25: return p < 0.25 ? 0.8 : -0.8;
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw: return 2 * p - 1;
        case Wave::Noise: return noise;
    }
    return 0;
}

double EnvelopeLevel(const Envelope& e, double t, double duration) {
    double level;
    // An attack or decay of zero skips its branch, so neither division can meet a zero.
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    // The inner call gets a longer duration, so it cannot enter this branch again. With the
    // default envelope, a note of 0.055 s ends at 0.85 halfway through its decay, and 0.025 s
    // later it is at 0.425.
    if (t > duration) {
        // Release from the level the note had reached at its end.
        const double atEnd = EnvelopeLevel(e, duration, duration + 1.0);
        level = e.release > 0 ? atEnd * std::max(0.0, 1.0 - (t - duration) / e.release) : 0.0;
    }
    return level;
}

}  // namespace

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Track::Track(double seconds, bool wrapAround)
    : samples(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0f), wrap(wrapAround) {}

// The remainder keeps the sign of a negative index: with 100 samples, -3 stays -3 and becomes 97.
// A wrapping track needs at least one sample, since n is the divisor.
void Track::Add(long index, float value) {
    const long n = static_cast<long>(samples.size());
    if (wrap) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[index] += value;
}

// A xorshift generator: the state must start nonzero and then never reaches zero. The result lies
// in -1..1.
float Track::NextNoise() {
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / 2147483648.0f - 1.0f;
}

// Both frequencies must be above zero for the glide's ratio to work. The release is added after
// the duration, and the pitch holds still during it.
void Track::Tone(double start, double duration, double freqStart, double freqEnd, const Instrument& ins) {
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround((duration + ins.envelope.release) * kSampleRate);
    const long glideSamples = std::max(1L, std::lround(duration * kSampleRate));
    // The glide is exponential: one constant ratio per sample until the note's end.
    const double glideStep = std::pow(freqEnd / freqStart, 1.0 / glideSamples);
    const double detuneRatio = std::pow(2.0, ins.detune / 12.0);
    // Squaring gives finer control at the dull end: brightness 0, 0.5 and 1 put the cutoff at 200,
    // 3200 and 12200 Hz.
    const double cutoff = 200.0 + 12000.0 * ins.brightness * ins.brightness;
    const double alpha = 1.0 - std::exp(-2 * M_PI * cutoff / kSampleRate);
    double phase = 0, phase2 = 0, filtered = 0, freq = freqStart;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i > 0 && i < glideSamples) freq *= glideStep;
        // Vibrato bends this copy, so it never builds up in the glide. It fades in over the first
        // quarter second.
        double now = freq;
        if (ins.vibratoHz > 0)
            now *= std::exp2(ins.vibratoDepth * FastSine(ins.vibratoHz * t) * std::min(1.0, t * 4) / 12.0);
        // Summing the phase step by step keeps the wave continuous while the pitch changes.
        phase += now / kSampleRate;
        double v = Oscillator(ins.wave, phase, ins.wave == Wave::Noise ? NextNoise() : 0.0f);
        if (ins.detune != 0) {
            phase2 += now * detuneRatio / kSampleRate;
            v = 0.6 * v + 0.6 * Oscillator(ins.wave, phase2, 0.0f);
        }
        filtered += alpha * (v - filtered);
        Add(first + i, static_cast<float>(filtered * ins.volume * EnvelopeLevel(ins.envelope, t, duration)));
    }
}

void Track::Kick(double start, double volume) {
    const long first = std::lround(start * kSampleRate);
    const long count = static_cast<long>(0.35 * kSampleRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch falls from 155 Hz towards 45 Hz, passing about 85 Hz after 1/30 s.
        const double freq = 45 + 110 * std::exp(-t * 30);
        phase += freq / kSampleRate;
        const double body = std::sin(2 * M_PI * phase) * std::exp(-t * 9);
        const double click = (i < 80) ? NextNoise() * 0.3 * (1 - i / 80.0) : 0;
        Add(first + i, static_cast<float>((body + click) * volume));
    }
}

void Track::Snare(double start, double volume) {
    const long first = std::lround(start * kSampleRate);
    const long count = static_cast<long>(0.22 * kSampleRate);
    double phase = 0, low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += 190.0 / kSampleRate;
        const double n = NextNoise();
        low += 0.25 * (n - low);
        // Taking away half of the low-passed noise thins its bass; the tone below dies faster than
        // this hiss.
        const double noise = (n - low * 0.5) * std::exp(-t * 18);
        const double tone = std::sin(2 * M_PI * phase) * std::exp(-t * 30);
        Add(first + i, static_cast<float>((0.7 * noise + 0.5 * tone) * volume));
    }
}

void Track::HiHat(double start, double volume, bool open) {
    const long first = std::lround(start * kSampleRate);
    const double decay = open ? 12 : 60;
    const long count = static_cast<long>((open ? 0.3 : 0.08) * kSampleRate);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double n = NextNoise();
        low += 0.5 * (n - low);
        // Noise minus its low-passed self leaves the highs. By the cut-off the level is under 3 %
        // open and 1 % closed, so the end does not click.
        Add(first + i, static_cast<float>((n - low) * std::exp(-t * decay) * volume));
    }
}

void Track::NoiseBurst(double start, double duration, double cutoffStartHz, double cutoffEndHz, double volume,
                       double attack) {
    const long first = std::lround(start * kSampleRate);
    const long count = std::lround(duration * kSampleRate);
    double low = 0, low2 = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double progress = t / duration;
        // The cutoff moves by equal ratios: from 4000 to 250 Hz it is 1000 Hz halfway. Both ends
        // must be above zero.
        const double cutoff = cutoffStartHz * std::pow(cutoffEndHz / cutoffStartHz, progress);
        const double alpha = 1.0 - std::exp(-2 * M_PI * cutoff / kSampleRate);
        low += alpha * (NextNoise() - low);
        low2 += alpha * (low - low2);
        // Attack must be above zero, as it divides t. The squared fade is at a quarter halfway and
        // nears zero at the end.
        const double env = std::min(1.0, t / attack) * std::pow(1.0 - progress, 2.0);
        Add(first + i, static_cast<float>(low2 * env * volume * 2.5));
    }
}

void Track::Echo(double delay, double feedback, int repeats) {
    // Repeats read this copy, so echoes are not echoed again; feedback 0.5 gives gains 0.5, 0.25,
    // 0.125.
    const Samples dry = samples;
    const long shift = std::lround(delay * kSampleRate);
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        for (size_t i = 0; i < dry.size(); ++i)
            if (dry[i] != 0.0f) Add(static_cast<long>(i) + shift * r, static_cast<float>(dry[i] * gain));
    }
}

// Both tracks line up at their starts, and whatever the other has beyond this one's length is
// dropped, even on a wrapping track.
void Track::MixIn(const Track& other) {
    for (size_t i = 0; i < other.samples.size() && i < samples.size(); ++i) samples[i] += other.samples[i];
}

void Track::Normalize(double peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    // A silent track stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const float gain = static_cast<float>(peak / loudest);
    for (float& s : samples) s *= gain;
}
