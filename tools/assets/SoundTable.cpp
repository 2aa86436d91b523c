// Every sound the game plays, by path.
#include <filesystem>

#include "tools/assets/Sounds.h"

namespace {

constexpr SoundFormat W = SoundFormat::Wav;
constexpr SoundFormat E = SoundFormat::Mp3Effect;
constexpr SoundFormat M = SoundFormat::Mp3Music;

using namespace sound;

// Each row holds only a pointer to its generator, so nothing is synthesised until that row is
// written. The vector is filled at program start-up, so static initialisers in other files must
// not count on it.
const std::vector<SoundSpec> kSounds = {
    {"sound/op/fanfare.mp3", E, Fanfare},
    {"sound/Mmeny/loop1.mp3", M, MenuLoop},
    {"sound/Mmeny/bom13.wav", W, Pop},
    {"sound/game1/lo_017.mp3", M, DemolitionLoop},
    {"sound/game1/ピストル.wav", W, PistolShot},
    {"sound/b_027.mp3", E, ResultChime},
    {"sound/game2/lo_040.mp3", M, RollingLoop},
    {"sound/b_029.mp3", E, ClearJingle},
    {"sound/b_074.mp3", E, OutSound},
    {"sound/game3/lo_044.mp3", M, SpaceLoop},
    {"sound/game4/lo_029.mp3", M, SandboxLoop},
    {"sound/game4/アイテム1.wav", W, ItemBlip},
    {"sound/game4/アイテム2.wav", W, GravityBlip},
    {"sound/game4/bom13.wav", W, Explosion},
};

constexpr int kMusicKbps = 64;
constexpr int kEffectKbps = 96;
// The browser's copies, downloaded before the game starts: music at 24 kbit/s and
// half the sample rate (where MP3 keeps more of the sound at that rate), effects at
// 40; the desktop keeps its own fuller files.
constexpr int kWebMusicKbps = 24;
constexpr int kWebMusicRate = 22050;
constexpr int kWebEffectKbps = 40;

// The names are UTF-8, some with kana, and u8path decodes them the same way whatever the
// platform's narrow encoding is. An already existing folder is no error, and a failure to create
// one neither throws nor stops the path from being returned.
std::filesystem::path PathIn(const std::string& outputDir, const SoundSpec& spec) {
    const std::filesystem::path path = std::filesystem::path(outputDir) / std::filesystem::u8path(spec.path);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

}  // namespace

const std::vector<SoundSpec>& SoundTable() { return kSounds; }

bool WriteSound(const std::string& outputDir, const SoundSpec& spec) {
    const std::filesystem::path path = PathIn(outputDir, spec);
    const Samples samples = spec.make();
    switch (spec.format) {
        case SoundFormat::Wav: return WriteWav(path.string(), samples);
        case SoundFormat::Mp3Effect: return WriteMp3(path.string(), samples, kEffectKbps);
        case SoundFormat::Mp3Music: return WriteMp3(path.string(), samples, kMusicKbps);
    }
    // Reached only by a format value outside the enum.
    return false;
}

// Uses the same relative path as WriteSound, so the two need different output folders or the later
// call replaces the earlier file.
bool WriteWebSound(const std::string& outputDir, const SoundSpec& spec) {
    const std::filesystem::path path = PathIn(outputDir, spec);
    const Samples samples = spec.make();
    if (spec.format == SoundFormat::Mp3Music) return WriteMp3(path.string(), samples, kWebMusicKbps, kWebMusicRate);
    // Wav rows come here together with the effects: Pop becomes a 40 kbit/s MP3 at the full
    // kSampleRate.
    return WriteMp3(path.string(), samples, kWebEffectKbps);
}
