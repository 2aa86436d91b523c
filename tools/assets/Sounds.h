#pragma once
// The inventory of every sound the game plays, and the pieces that make them.
#include <string>
#include <vector>

#include "tools/assets/SoundFiles.h"

enum class SoundFormat {
    Wav,        // 16-bit PCM
    Mp3Effect,  // short, a little more bit rate
    Mp3Music,   // long loops, a modest bit rate keeps them small and quick to encode
};

struct SoundSpec {
    const char* path;  // relative to the output folder, '/' separated, UTF-8
    SoundFormat format;
    Samples (*make)();
};

const std::vector<SoundSpec>& SoundTable();
bool WriteSound(const std::string& outputDir, const SoundSpec& spec);
// The browser build's copy: every sound as MP3 under its own name (the game reads
// a sound's content, not its name), at bit rates that keep the page's download
// small. The desktop keeps the files WriteSound makes.
bool WriteWebSound(const std::string& outputDir, const SoundSpec& spec);

// The game restarts a finished music file at this position.
constexpr double kMusicRestartSeconds = 0.44;

namespace sound {
// Short effects.
Samples Fanfare();
Samples Pop();
Samples PistolShot();
Samples ResultChime();
Samples ClearJingle();
Samples OutSound();
Samples ItemBlip();
Samples GravityBlip();
Samples Explosion();
// Music loops, each with its own mood.
Samples MenuLoop();
Samples DemolitionLoop();
Samples RollingLoop();
Samples SpaceLoop();
Samples SandboxLoop();
}  // namespace sound
