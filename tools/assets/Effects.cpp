// The short effects: each a few notes or a shaped noise, distinct at a glance.
#include <cmath>

#include "tools/assets/Sounds.h"
#include "tools/assets/Synth.h"

namespace {

Instrument Brass() {
    Instrument brass;
    brass.wave = Wave::Saw;
    brass.envelope = {0.03, 0.15, 0.75, 0.25};
    brass.volume = 0.35;
    brass.vibratoHz = 5.5;
    brass.vibratoDepth = 0.12;
    brass.detune = 0.08;
    brass.brightness = 0.55;
    return brass;
}

Instrument Bell() {
    Instrument bell;
    bell.wave = Wave::Sine;
    bell.envelope = {0.002, 0.6, 0.0, 0.4};
    bell.volume = 0.5;
    return bell;
}

// The shared starting point for the short electronic sounds. Callers that need another envelope,
// volume or vibrato change their own copy after the call.
Instrument Chip(Wave wave, double release) {
    Instrument chip;
    chip.wave = wave;
    chip.envelope = {0.002, 0.05, 0.6, release};
    chip.volume = 0.35;
    chip.brightness = 0.8;
    return chip;
}

// Notes as MIDI numbers, for readability of the little tunes below.
constexpr int C4 = 60, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
// One step is a semitone and 12 make an octave, so C4 - 12 further down is the C an octave lower.
constexpr int C5 = 72, E5 = 76, G5 = 79, A5 = 81, C6 = 84, E6 = 88, G6 = 91;

}  // namespace

namespace sound {

// With t = 0.13 the three short notes start at 0, 0.13 and 0.26 and the long one at 0.39. The
// answer follows at 0.89 and 1.02 and the chord at 1.15. The chord's 1.5 ends at 2.65, which
// leaves room for its tail within 3.2.
Samples Fanfare() {
    Track track(3.2, false);
    const Instrument brass = Brass();
    // Ta-ta-ta-taaa, then a rising answer and a held major chord.
    const double t = 0.13;
    const int call[] = {G4, G4, G4, C5};
    for (int i = 0; i < 3; ++i) track.Note(i * t, t * 0.8, call[i], brass);
    track.Note(3 * t, 0.45, call[3], brass);
    track.Note(3 * t + 0.5, t * 0.8, A4, brass);
    track.Note(3 * t + 0.5 + t, t * 0.8, B4, brass);
    for (int note : {C5, E5, G5}) track.Note(3 * t + 0.5 + 2 * t, 1.5, note, brass);
    track.Note(3 * t + 0.5 + 2 * t, 1.5, C4, brass);
    track.Kick(0, 0.5);
    track.Kick(3 * t, 0.6);
    track.Kick(3 * t + 0.5 + 2 * t, 0.8);
    track.HiHat(3 * t + 0.5 + 2 * t, 0.3, true);
    // Normalizing comes after all layers have been added, here and in the other sounds, because it
    // has to act on the finished mix.
    track.Normalize(0.85);
    return track.Data();
}

Samples Pop() {
    Track track(0.18, false);
    Instrument pop = Chip(Wave::Sine, 0.02);
    // Replaces the whole envelope, including the release passed to Chip, so both places carry the
    // same 0.02.
    pop.envelope = {0.001, 0.08, 0.0, 0.02};
    pop.volume = 0.9;
    track.Tone(0, 0.1, 900, 250, pop);
    track.NoiseBurst(0, 0.03, 6000, 2000, 0.3);
    track.Normalize(0.8);
    return track.Data();
}

Samples PistolShot() {
    Track track(0.6, false);
    // A sharp crack, a low thump and a short tail.
    track.NoiseBurst(0, 0.08, 12000, 3000, 1.0, 0.0005);
    // All three layers start at 0 and are heard as one event; their different lengths make the
    // crack give way to the tail.
    track.NoiseBurst(0, 0.5, 2500, 150, 0.5, 0.001);
    Instrument thump = Chip(Wave::Sine, 0.05);
    thump.envelope = {0.001, 0.12, 0.0, 0.05};
    thump.volume = 0.8;
    track.Tone(0, 0.15, 180, 50, thump);
    track.Normalize(0.9);
    return track.Data();
}

Samples ResultChime() {
    Track track(2.2, false);
    const Instrument bell = Bell();
    const int notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i) {
        track.Note(i * 0.11, 0.9, notes[i], bell);
        Instrument overtone = bell;
        overtone.volume = 0.12;
        // The factor 2.76 is not a whole number, so this partial lies outside the harmonic series,
        // which gives the metallic ring. Passing the same frequency twice keeps its pitch steady.
        track.Tone(i * 0.11, 0.5, NoteFrequency(notes[i]) * 2.76, NoteFrequency(notes[i]) * 2.76, overtone);
    }
    track.Normalize(0.8);
    return track.Data();
}

Samples ClearJingle() {
    Track track(2.4, false);
    const Instrument lead = Chip(Wave::Square, 0.08);
    Instrument bass = Chip(Wave::Triangle, 0.1);
    bass.volume = 0.5;
    const double s = 0.1;
    const int tune[] = {C5, E5, G5, C6, G5, C6};
    // Start times in units of s. Slot 4 is left out, which makes a short rest before the last two
    // beats.
    const double at[] = {0, 1, 2, 3, 5, 6};
    // Stops before slot 6, because that beat is a held two-note chord with its own length of 0.9,
    // added below.
    for (int i = 0; i < 5; ++i) track.Note(at[i] * s, s * 0.9, tune[i], lead);
    track.Note(6 * s, 0.9, E6, lead);
    track.Note(6 * s, 0.9, C6, lead);
    track.Note(0, 0.3, C4 - 12, bass);
    track.Note(3 * s, 0.3, G4 - 12, bass);
    track.Note(6 * s, 0.9, C4 - 12, bass);
    track.HiHat(0, 0.2);
    track.HiHat(3 * s, 0.2);
    track.Snare(6 * s, 0.4);
    track.Normalize(0.8);
    return track.Data();
}

Samples OutSound() {
    Track track(1.8, false);
    // Three falling "wah"s and a long droop.
    Instrument wah = Chip(Wave::Saw, 0.08);
    wah.brightness = 0.35;
    wah.vibratoHz = 6;
    wah.vibratoDepth = 0.3;
    wah.volume = 0.45;
    // The four start notes go down by semitones: 67, 66, 65, 64. Each of the first three sags by 3
    // percent, about half a semitone, and the last drops by 20 percent, nearly four semitones.
    track.Tone(0.0, 0.25, NoteFrequency(G4), NoteFrequency(G4) * 0.97, wah);
    track.Tone(0.3, 0.25, NoteFrequency(F4 + 1), NoteFrequency(F4 + 1) * 0.97, wah);
    track.Tone(0.6, 0.25, NoteFrequency(F4), NoteFrequency(F4) * 0.97, wah);
    track.Tone(0.9, 0.7, NoteFrequency(E4), NoteFrequency(E4) * 0.8, wah);
    track.Normalize(0.8);
    return track.Data();
}

Samples ItemBlip() {
    Track track(0.2, false);
    const Instrument blip = Chip(Wave::Square, 0.03);
    track.Note(0, 0.05, A5, blip);
    // Starts 0.005 after the first note's length is over, so the two are heard as separate steps,
    // seven semitones apart.
    track.Note(0.055, 0.08, E6, blip);
    track.Normalize(0.7);
    return track.Data();
}

Samples GravityBlip() {
    Track track(0.5, false);
    // A warbling slide: the world's weight changes.
    Instrument warble = Chip(Wave::Triangle, 0.08);
    warble.vibratoHz = 18;
    warble.vibratoDepth = 1.5;
    warble.volume = 0.6;
    // Climbs 19 semitones, from 72 to 91, in 0.38. At 18 Hz the vibrato fits in almost seven
    // swings, enough to be heard as a warble.
    track.Tone(0, 0.38, NoteFrequency(C5), NoteFrequency(G6), warble);
    track.Normalize(0.7);
    return track.Data();
}

Samples Explosion() {
    Track track(1.6, false);
    track.NoiseBurst(0, 1.5, 5000, 80, 1.0, 0.003);
    track.NoiseBurst(0, 0.15, 9000, 3000, 0.6, 0.001);
    track.Kick(0, 1.0);
    Instrument boom = Chip(Wave::Sine, 0.2);
    boom.envelope = {0.002, 0.6, 0.0, 0.2};
    boom.volume = 0.8;
    // Slides from 90 down to 30 Hz beneath the noise, and is over well before the 1.5 long burst
    // ends.
    track.Tone(0, 0.7, 90, 30, boom);
    track.Normalize(0.9);
    return track.Data();
}

}  // namespace sound
