#include "app/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "kit/Kit.h"

// One playback per file path, shared by every player opened on that path: the
// first Open loads it, later Opens join it, and the first player destroyed
// closes it for all. Music streams through SDL_mixer's single music stream;
// each effect path owns a mixer channel, so replaying it cuts itself short
// instead of overlapping.
namespace {

constexpr double kMusicRestartSec = 0.44;

struct Playback {
    bool isMusic = false;
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    int starts = 0;
    bool Loaded() const { return music != nullptr || chunk != nullptr; }
};

struct AudioDevice {
    bool tried = false;
    bool open = false;
    bool muted = false;
    int channelsInUse = 0;
    std::map<std::string, Playback> playbacks;
};

AudioDevice& Device() {
    static AudioDevice device;
    return device;
}

std::string FileSystemPath(const std::string& gamePath) {
    std::string path = gamePath;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

void ApplyVolume() {
    AudioDevice& d = Device();
    if (!d.open) return;
    const int volume = d.muted ? 0 : MIX_MAX_VOLUME;
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
}

void OnMuteToggled(bool muted) {
    Device().muted = muted;
    ApplyVolume();
}

// Opens the audio device on first use; no device means every player stays silent.
bool EnsureDevice() {
    AudioDevice& d = Device();
    if (d.tried) return d.open;
    d.tried = true;
    SetMuteListener(&OnMuteToggled);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    d.open = true;
    Mix_AllocateChannels(16);
    ApplyVolume();
    return true;
}

// Closes the device once the last playback is gone, so a later run starts afresh.
void ReleaseDeviceIfUnused() {
    AudioDevice& d = Device();
    if (!d.playbacks.empty() || !d.tried) return;
    if (d.open) {
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    d.open = false;
    d.tried = false;
    d.channelsInUse = 0;
}

// A sound that fails to load stays silent; the player is told once per file
// which one and why.
void ReportMissingSound(const std::string& file) {
    static std::set<std::string> reported;
    if (!reported.insert(file).second) return;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    std::fprintf(stderr, "game: cannot load the sound %s (%s); it stays silent\n",
                 (error ? file : full.string()).c_str(), Mix_GetError());
}

Playback* Find(const std::string& path) {
    auto& playbacks = Device().playbacks;
    auto it = playbacks.find(path);
    return it == playbacks.end() ? nullptr : &it->second;
}

// The first Open of a path makes its playback; a later one joins it.
void OpenPlayback(const std::string& path, bool isMusic) {
    AudioDevice& d = Device();
    if (!EnsureDevice() || d.playbacks.count(path)) return;
    Playback p;
    p.isMusic = isMusic;
    const std::string file = FileSystemPath(path);
    if (isMusic) {
        p.music = Mix_LoadMUS(file.c_str());
    } else {
        p.chunk = Mix_LoadWAV(file.c_str());
        if (p.chunk) {
            p.channel = d.channelsInUse++;
            if (p.channel >= Mix_AllocateChannels(-1)) {
                Mix_AllocateChannels(p.channel + 16);
                ApplyVolume();
            }
        }
    }
    if (!p.Loaded() && !file.empty()) ReportMissingSound(file);
    d.playbacks.emplace(path, p);
}

void ClosePlayback(const std::string& path) {
    AudioDevice& d = Device();
    auto it = d.playbacks.find(path);
    if (it == d.playbacks.end()) {
        ReleaseDeviceIfUnused();  // e.g. no device was found: try again on the next run
        return;
    }
    Playback& p = it->second;
    if (p.music) {
        Mix_FreeMusic(p.music);  // halts it first if it is the one playing
    }
    if (p.chunk) {
        Mix_HaltChannel(p.channel);
        Mix_FreeChunk(p.chunk);
    }
    d.playbacks.erase(it);
    ReleaseDeviceIfUnused();
}

const Mix_Music* g_playingMusic = nullptr;

bool OwnsMusicStream(const Playback& p) {
    return p.music != nullptr && p.music == g_playingMusic && Mix_PlayingMusic();
}

}  // namespace

// ---- MusicTrack ----

MusicTrack::~MusicTrack() {
    if (!opened) return;
    Stop();
    if (Playback* p = Find(path); p && p->music == g_playingMusic) g_playingMusic = nullptr;
    ClosePlayback(path);
}

void MusicTrack::Open(const char* filePath) {
    opened = true;
    path = filePath ? filePath : "";
    OpenPlayback(path, true);
}

void MusicTrack::KeepPlaying(int speed) {
    (void)speed;  // every caller asks for normal speed
    Playback* p = Find(path);
    if (!opened || !p || !p->music) return;
    if (OwnsMusicStream(*p)) return;
    // Stopped (never started, ended, or stopped by any player of this path):
    // start again just after the opening, as the loops are written for.
    if (Mix_PlayMusic(p->music, 0) == 0) {
        Mix_SetMusicPosition(kMusicRestartSec);
        g_playingMusic = p->music;
        ++p->starts;
    }
}

void MusicTrack::Stop() {
    Playback* p = Find(path);
    if (!opened || !p || !p->music) return;
    if (OwnsMusicStream(*p)) Mix_HaltMusic();
    if (g_playingMusic == p->music) g_playingMusic = nullptr;
}

// ---- SoundClip ----

SoundClip::~SoundClip() {
    if (!opened) return;
    Stop();
    ClosePlayback(path);
}

void SoundClip::Open(const char* filePath) {
    opened = true;
    path = filePath ? filePath : "";
    OpenPlayback(path, false);
}

void SoundClip::Play() {
    Playback* p = Find(path);
    if (!opened || !p || !p->chunk) return;
    Mix_HaltChannel(p->channel);  // a replay restarts rather than overlapping itself
    if (Mix_PlayChannel(p->channel, p->chunk, 0) != -1) ++p->starts;
}

void SoundClip::Stop() {
    Playback* p = Find(path);
    if (!opened || !p || !p->chunk) return;
    Mix_HaltChannel(p->channel);
}

// ---- test seam ----

namespace audio_test {

PlaybackState State(const std::string& path) {
    PlaybackState s;
    const Playback* p = Find(path);
    if (!p) return s;
    s.loaded = p->Loaded();
    s.starts = p->starts;
    if (p->music) {
        s.playing = OwnsMusicStream(*p);
        if (s.playing) s.positionSec = Mix_GetMusicPosition(p->music);
    } else if (p->chunk) {
        s.playing = Mix_Playing(p->channel) != 0;
    }
    return s;
}

bool DeviceOpen() { return Device().open; }
bool Muted() { return Device().muted; }
int OpenPlaybacks() { return static_cast<int>(Device().playbacks.size()); }

}  // namespace audio_test
