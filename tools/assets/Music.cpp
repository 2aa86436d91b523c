// The five music loops. Each is written as chords, a melody and drum
// patterns; the sequencer below turns them into a seamless loop.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/assets/Sounds.h"
#include "tools/assets/Synth.h"

namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes in 4/4

struct Song {
    const char* name;
    double bpm;
    const char* chords;     // one chord per bar: "C", "Am", "G7", "DM7", "Em7"
    const char* melody;     // "e5:4 g5:2 r:2 ..." note or rest, length in sixteenths
    const char* bassSteps;  // 16 steps per bar: 1 root, 3 third, 5 fifth, 8 octave, '.' hold
    const char* kick;       // 16 steps per bar: 'x' hit
    const char* snare;
    const char* hat;        // 'x' closed, 'o' open
    Instrument lead;
    Instrument bass;
    Instrument pad;
    const char* arpSteps;   // like bassSteps, an octave above the pad; empty for none
    Instrument arp;
    double drumVolume;
};

int NoteNumber(const std::string& name) {
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    size_t i = 0;
    int semitone = kLetters[std::tolower(name[i++]) - 'a'];
    if (i < name.size() && name[i] == '#') semitone += 1, ++i;
    else if (i < name.size() && name[i] == 'b' && i + 1 < name.size() && std::isdigit(name[i + 1])) semitone -= 1, ++i;
    const int octave = std::atoi(name.c_str() + i);
    return 12 * (octave + 1) + semitone;
}

struct Chord {
    int root;                 // MIDI note in octave 3
    std::vector<int> tones;   // semitones above the root: third, fifth, seventh
};

Chord ParseChord(const std::string& text) {
    Chord chord;
    size_t i = 1;
    std::string rootName(1, text[0]);
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) rootName += text[i++];
    chord.root = NoteNumber(rootName + "3");
    const std::string quality = text.substr(i);
    const bool minor = !quality.empty() && quality[0] == 'm';
    chord.tones = {0, minor ? 3 : 4, 7};
    if (quality == "7") chord.tones.push_back(10);
    if (quality == "M7") chord.tones.push_back(11);
    if (quality == "m7") chord.tones.push_back(10);
    return chord;
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text;; ++p) {
        if (*p == ' ' || *p == '\0') {
            if (!word.empty()) words.push_back(word);
            word.clear();
            if (*p == '\0') break;
        } else {
            word += *p;
        }
    }
    return words;
}

int ChordTone(const Chord& chord, char step) {
    switch (step) {
        case '1': return chord.root;
        case '3': return chord.root + chord.tones[1];
        case '5': return chord.root + chord.tones[2];
        case '7': return chord.root + (chord.tones.size() > 3 ? chord.tones[3] : 12);
        case '8': return chord.root + 12;
        default: return -1;
    }
}

// Notes from a 16-step pattern of chord tones; a note lasts until the next one.
void PlaySteps(Track& track, const std::vector<Chord>& chords, const char* steps, int octaveShift, double stepSeconds,
               const Instrument& instrument) {
    const int bars = static_cast<int>(chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        for (int s = 0; s < kStepsPerBar; ++s) {
            const int note = ChordTone(chords[bar], steps[s]);
            if (note < 0) continue;
            int length = 1;
            while (s + length < kStepsPerBar && steps[s + length] == '.') ++length;
            track.Note((bar * kStepsPerBar + s) * stepSeconds, length * stepSeconds * 0.85, note + 12 * octaveShift,
                       instrument);
        }
    }
}

Samples RenderSong(const Song& song) {
    const double stepSeconds = 60.0 / song.bpm / 4;
    std::vector<Chord> chords;
    for (const std::string& word : Words(song.chords)) chords.push_back(ParseChord(word));
    const int bars = static_cast<int>(chords.size());
    const double loopSeconds = bars * kStepsPerBar * stepSeconds;
    Track track(loopSeconds, true);

    int step = 0;
    for (const std::string& word : Words(song.melody)) {
        const size_t colon = word.find(':');
        const int length = std::atoi(word.c_str() + colon + 1);
        const std::string name = word.substr(0, colon);
        if (name != "r") track.Note(step * stepSeconds, length * stepSeconds * 0.9, NoteNumber(name), song.lead);
        step += length;
    }
    if (step != bars * kStepsPerBar) {
        // A composing slip: say which loop, so it is fixed rather than heard.
        std::fprintf(stderr, "make_assets: melody of %s is %d steps, its chords need %d\n", song.name, step,
                     bars * kStepsPerBar);
        std::exit(1);
    }

    PlaySteps(track, chords, song.bassSteps, -1, stepSeconds, song.bass);
    if (song.arpSteps[0] != '\0') {
        // The arpeggio rings on in a dotted-eighth echo.
        Track arpeggio(loopSeconds, true);
        PlaySteps(arpeggio, chords, song.arpSteps, 1, stepSeconds, song.arp);
        arpeggio.Echo(3 * stepSeconds, 0.45, 3);
        track.MixIn(arpeggio);
    }
    for (int bar = 0; bar < bars; ++bar) {
        for (int tone : chords[bar].tones)
            track.Note(bar * kStepsPerBar * stepSeconds, kStepsPerBar * stepSeconds * 0.95, chords[bar].root + 12 + tone,
                       song.pad);
        for (int s = 0; s < kStepsPerBar; ++s) {
            const double at = (bar * kStepsPerBar + s) * stepSeconds;
            if (song.kick[s] == 'x') track.Kick(at, 0.9 * song.drumVolume);
            if (song.snare[s] == 'x') track.Snare(at, 0.6 * song.drumVolume);
            if (song.hat[s] == 'x') track.HiHat(at, 0.25 * song.drumVolume);
            if (song.hat[s] == 'o') track.HiHat(at, 0.25 * song.drumVolume, true);
        }
    }
    track.Normalize(0.75);

    // The game plays a music file from 0.44 s to its end and then again from
    // 0.44 s. So the file opens with the loop's own last 0.44 s: the restart
    // lands exactly on the loop's start and the tune goes on without a jump.
    const Samples& loop = track.Data();
    const size_t leadIn = static_cast<size_t>(std::lround(kMusicRestartSeconds * kSampleRate));
    Samples file(loop.end() - static_cast<long>(leadIn), loop.end());
    file.insert(file.end(), loop.begin(), loop.end());
    return file;
}

Instrument Make(Wave wave, Envelope envelope, double volume, double brightness, double detune = 0,
                double vibratoHz = 0, double vibratoDepth = 0) {
    Instrument ins;
    ins.wave = wave;
    ins.envelope = envelope;
    ins.volume = volume;
    ins.brightness = brightness;
    ins.detune = detune;
    ins.vibratoHz = vibratoHz;
    ins.vibratoDepth = vibratoDepth;
    return ins;
}

const Instrument kNoArp{};

}  // namespace

namespace sound {

// Bright and welcoming: C major, a singing square lead over a walking bass.
Samples MenuLoop() {
    Song song{"the menu loop", 120,
              "C Am F G C Am F G F G C G",
              "e5:4 g5:4 c6:6 b5:2  a5:4 e5:4 c5:4 e5:4  f5:4 a5:4 c6:4 a5:4  g5:6 f5:2 e5:4 d5:4 "
              "e5:2 e5:2 g5:4 c6:4 e6:4  d6:4 c6:4 a5:8  a5:2 c6:2 a5:4 f5:4 a5:4  g5:12 r:4 "
              "c6:4 a5:4 f5:4 a5:4  b5:4 g5:4 d5:4 g5:4  e5:4 g5:4 c6:4 e6:4  d6:8 b5:4 g5:4",
              "1...5...8...5...",
              "x.......x.......",
              "....x.......x...",
              "x.x.x.x.x.x.x.x.",
              Make(Wave::Square, {0.01, 0.1, 0.6, 0.08}, 0.22, 0.5, 0, 5, 0.1),
              Make(Wave::Triangle, {0.005, 0.1, 0.8, 0.05}, 0.45, 0.8),
              Make(Wave::Sine, {0.3, 0.5, 0.6, 0.4}, 0.07, 0.6, 0.1),
              "",
              kNoArp,
              0.8};
    return RenderSong(song);
}

// Driving and heavy: A minor riffs, eighth-note bass and a rock beat.
Samples DemolitionLoop() {
    Song song{"the demolition loop", 132,
              "Am Am F G Am Am F E Dm Dm Am Am F G E E",
              "a4:2 a4:2 c5:2 a4:2 d5:2 a4:2 e5:2 c5:2  a4:2 a4:2 c5:2 a4:2 e5:2 d5:2 c5:2 b4:2 "
              "f4:2 a4:2 c5:2 a4:2 f5:4 e5:4  g4:2 b4:2 d5:2 g5:2 f5:4 d5:4 "
              "a4:2 a4:2 c5:2 a4:2 d5:2 a4:2 e5:2 c5:2  a5:4 g5:2 e5:2 c5:4 e5:4 "
              "f5:2 e5:2 c5:2 a4:2 c5:4 f5:4  e5:2 g#4:2 b4:2 e5:2 g#5:4 e5:4 "
              "d5:4 f5:2 a5:2 d6:4 a5:4  c6:4 a5:2 f5:2 d5:8  e5:4 a5:2 c6:2 e6:4 c6:4  b5:4 a5:4 e5:8 "
              "f5:2 f5:2 a5:2 c6:2 a5:4 f5:4  g5:2 g5:2 b5:2 d6:2 b5:4 g5:4  g#5:4 b5:4 e6:4 d6:4 "
              "b5:4 g#5:4 e5:4 b4:4",
              "1.1.1.1.1.1.8.1.",
              "x.....x.x.......",
              "....x.......x..x",
              "x.x.x.x.x.x.x.xo",
              Make(Wave::Pulse25, {0.005, 0.08, 0.5, 0.05}, 0.2, 0.6),
              Make(Wave::Saw, {0.005, 0.08, 0.7, 0.04}, 0.35, 0.25),
              Make(Wave::Saw, {0.05, 0.3, 0.5, 0.2}, 0.05, 0.3, 0.12),
              "",
              kNoArp,
              1.0};
    return RenderSong(song);
}

// Bouncy and playful: F major, staccato lead, boom-chick bass, off-beat hats.
Samples RollingLoop() {
    Song song{"the rolling loop", 140,
              "F Dm Bb C F Dm Bb C Bb C Am Dm Bb C F C7",
              "c5:2 f5:2 a5:2 f5:2 c6:4 a5:4  d5:2 f5:2 a5:2 f5:2 d6:4 a5:4  bb4:2 d5:2 f5:2 d5:2 bb5:4 f5:4 "
              "c5:2 e5:2 g5:2 bb5:2 c6:4 r:4  a5:2 a5:2 c6:4 a5:2 f5:2 c5:4  f5:2 f5:2 a5:4 f5:2 d5:2 a4:4 "
              "d5:2 f5:2 bb5:4 a5:2 g5:2 f5:4  e5:2 g5:2 c6:4 bb5:4 g5:4  f5:4 bb5:4 d6:4 bb5:4 "
              "e5:4 g5:4 c6:4 g5:4  e5:2 a5:2 c6:2 a5:2 e6:4 c6:4  d6:2 c6:2 a5:2 f5:2 d5:8 "
              "bb5:2 a5:2 g5:2 f5:2 d5:4 f5:4  g5:2 a5:2 bb5:2 c6:2 e6:4 c6:4  f6:4 c6:4 a5:4 f5:4 "
              "e5:2 g5:2 c6:2 e6:2 g6:4 r:4",
              "1...5...8...5...",
              "x.......x.x.....",
              "....x.......x...",
              ".x.x.x.x.x.x.x.x",
              Make(Wave::Pulse25, {0.003, 0.06, 0.3, 0.04}, 0.24, 0.7),
              Make(Wave::Triangle, {0.003, 0.1, 0.6, 0.04}, 0.5, 0.9),
              Make(Wave::Square, {0.01, 0.2, 0.3, 0.1}, 0.035, 0.35),
              "",
              kNoArp,
              0.75};
    return RenderSong(song);
}

// Floating and dreamy: slow seventh chords, a soft sine melody and a rippling arpeggio.
Samples SpaceLoop() {
    Song song{"the space loop", 84,
              "DM7 Em7 GM7 A Bm7 GM7 Em7 A7",
              "f#5:8 a5:4 c#6:4  b5:12 a5:4  d6:8 b5:4 f#5:4  e5:16 "
              "d5:4 f#5:4 a5:8  b5:8 d6:4 c#6:4  b5:4 a5:4 g5:4 e5:4  c#5:8 e5:8",
              "1.......5.......",
              "x.........x.....",
              "................",
              "..x...x...x...x.",
              Make(Wave::Sine, {0.08, 0.3, 0.8, 0.6}, 0.32, 1.0, 0, 4.5, 0.15),
              Make(Wave::Sine, {0.05, 0.4, 0.7, 0.3}, 0.5, 1.0),
              Make(Wave::Triangle, {0.8, 0.5, 0.8, 1.0}, 0.09, 0.3, 0.15),
              "1357875313578753",
              Make(Wave::Triangle, {0.003, 0.25, 0.0, 0.3}, 0.16, 0.7),
              0.4};
    return RenderSong(song);
}

// Relaxed tinkering: G major at an easy pace, triangle lead with a light beat.
Samples SandboxLoop() {
    Song song{"the sandbox loop", 108,
              "G Em C D G Em C D Am D G D",
              "b4:4 d5:4 g5:6 f#5:2  e5:4 g5:4 b5:8  c6:4 b5:2 a5:2 g5:4 e5:4  f#5:8 a5:4 d5:4 "
              "g5:2 a5:2 b5:4 d6:4 b5:4  a5:4 g5:4 e5:8  e5:2 g5:2 c6:4 e6:4 c6:4  d6:12 r:4 "
              "c6:4 a5:4 e5:4 a5:4  f#5:4 a5:4 d6:4 c6:4  b5:4 g5:4 d5:4 g5:4  a5:8 f#5:4 d5:4",
              "1..5..8.1..5..3.",
              "x.....x...x.....",
              "....x.......x...",
              "x.x.x.x.x.x.x.x.",
              Make(Wave::Triangle, {0.005, 0.15, 0.6, 0.1}, 0.4, 0.8),
              Make(Wave::Sine, {0.005, 0.1, 0.8, 0.05}, 0.55, 1.0),
              Make(Wave::Sine, {0.2, 0.4, 0.6, 0.3}, 0.08, 0.6, 0.08),
              "1.3.5.8.1.3.5.8.",
              Make(Wave::Square, {0.002, 0.08, 0.0, 0.05}, 0.05, 0.4),
              0.6};
    return RenderSong(song);
}

}  // namespace sound
