// Every sound the game plays, by path.
#include <filesystem>

#include "tools/assets/Sounds.h"

namespace {

constexpr SoundFormat W = SoundFormat::Wav;
constexpr SoundFormat M = SoundFormat::Mp3;

using namespace sound;

const std::vector<SoundSpec> kSounds = {
    {"sound/op/fanfare.mp3", M, Fanfare},
    {"sound/Mmeny/loop1.mp3", M, MenuLoop},
    {"sound/Mmeny/bom13.wav", W, Pop},
    {"sound/game1/lo_017.mp3", M, DemolitionLoop},
    {"sound/game1/ピストル.wav", W, PistolShot},
    {"sound/b_027.mp3", M, ResultChime},
    {"sound/game2/lo_040.mp3", M, RollingLoop},
    {"sound/b_029.mp3", M, ClearJingle},
    {"sound/b_074.mp3", M, OutSound},
    {"sound/game3/lo_044.mp3", M, SpaceLoop},
    {"sound/game4/lo_029.mp3", M, SandboxLoop},
    {"sound/game4/アイテム1.wav", W, ItemBlip},
    {"sound/game4/アイテム2.wav", W, GravityBlip},
    {"sound/game4/bom13.wav", W, Explosion},
};

// Music is long and only needs to be pleasant; effects are short and get a bit more.
constexpr int kMusicKbps = 64;
constexpr int kEffectKbps = 96;

}  // namespace

const std::vector<SoundSpec>& SoundTable() { return kSounds; }

bool WriteSound(const std::string& outputDir, const SoundSpec& spec) {
    const std::filesystem::path path = std::filesystem::path(outputDir) / std::filesystem::u8path(spec.path);
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    const Samples samples = spec.make();
    if (spec.format == SoundFormat::Wav) return WriteWav(path.string(), samples);
    const bool music = samples.size() > static_cast<size_t>(10 * kSampleRate);
    return WriteMp3(path.string(), samples, music ? kMusicKbps : kEffectKbps);
}
