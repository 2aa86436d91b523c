#pragma once
// A small synthesiser: oscillators with envelopes, noise drums and a
// note-sequencing helper, enough to compose the game's effects and loops.
#include <cstdint>

#include "tools/assets/SoundFiles.h"

enum class Wave { Sine, Square, Pulse25, Triangle, Saw, Noise };

struct Envelope {
    double attack = 0.005;   // seconds to full level
    double decay = 0.1;      // seconds from full to the sustain level
    double sustain = 0.7;    // level held until the note's end
    double release = 0.05;   // seconds to silence after the note's end
};

struct Instrument {
    Wave wave = Wave::Sine;
    Envelope envelope;
    double volume = 0.3;
    double vibratoHz = 0;     // 0 for none
    double vibratoDepth = 0;  // in semitones
    double detune = 0;        // a second voice this many semitones off, 0 for none
    double brightness = 1.0;  // 1 bright .. 0 dull (a one-pole low-pass on the voice)
};

double NoteFrequency(int midiNote);

// A buffer of mono samples that notes are added into. With wrapping on, a
// note that rings past the end continues at the start: the loop is seamless.
class Track {
public:
    Track(double seconds, bool wrap);
    // A tone whose pitch glides from freqStart to freqEnd over its duration.
    void Tone(double start, double duration, double freqStart, double freqEnd, const Instrument& instrument);
    void Note(double start, double duration, int midiNote, const Instrument& instrument) {
        Tone(start, duration, NoteFrequency(midiNote), NoteFrequency(midiNote), instrument);
    }
    void Kick(double start, double volume);
    void Snare(double start, double volume);
    void HiHat(double start, double volume, bool open = false);
    // Noise through a low-pass that closes over time: blasts and rumbles.
    void NoiseBurst(double start, double duration, double cutoffStartHz, double cutoffEndHz, double volume,
                    double attack = 0.002);

    // Repeats of everything so far, each `delay` later and `feedback` quieter
    // (wrapping round on a looping track).
    void Echo(double delay, double feedback, int repeats);
    void MixIn(const Track& other);

    // Scales so that the loudest sample is `peak`.
    void Normalize(double peak);
    const Samples& Data() const { return samples; }

private:
    void Add(long index, float value);
    Samples samples;
    bool wrap;
    std::uint32_t noiseState = 0x12345678u;
    float NextNoise();
};
