// Music and effects by the game's file path, through SDL_mixer.
//
// One playback per file path, shared by everything opened on that path: the
// first open loads it, later opens join it, and the first close frees it for
// all. Music streams through SDL_mixer's single music stream; each effect path
// owns a mixer channel, so replaying it cuts itself short instead of
// overlapping. Sounds are opened before the kit starts its window, so the audio
// device has a life of its own: up on the first open, down with the last close.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <map>
#include <string>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitLoop.h"
#include "kit/KitTesting.h"

namespace {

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
    bool paused = false;
    int channelsInUse = 0;
    std::map<std::string, Playback> playbacks;
    // The music that last took the stream; a freed one is forgotten, so that a
    // new track loaded at the same address is not taken for it.
    const Mix_Music* playingMusic = nullptr;
};

AudioDevice& Device() {
    static AudioDevice device;
    return device;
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

// Opens the audio device on first use; no device means every sound stays silent.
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
    kit_internal::ReportUnusableFileOnce("sound", file, Mix_GetError(), "it stays silent");
}

std::string PathOf(const char* path) { return path ? path : ""; }

Playback* Find(const char* path) {
    auto& playbacks = Device().playbacks;
    auto it = playbacks.find(PathOf(path));
    return it == playbacks.end() ? nullptr : &it->second;
}

Playback* FindMusic(const char* path) {
    Playback* p = Find(path);
    return p && p->music ? p : nullptr;
}

Playback* FindEffect(const char* path) {
    Playback* p = Find(path);
    return p && p->chunk ? p : nullptr;
}

// The first open of a path makes its playback; a later one joins it.
int OpenPlayback(const char* gamePath, bool isMusic) {
    AudioDevice& d = Device();
    if (!EnsureDevice()) return -1;
    const std::string path = PathOf(gamePath);
    if (const Playback* known = Find(gamePath)) return known->Loaded() ? 0 : -1;
    Playback p;
    p.isMusic = isMusic;
    const std::string file = path.empty() ? path : kit_internal::DiskPath(path);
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
    return p.Loaded() ? 0 : -1;
}

bool OwnsMusicStream(const Playback& p) {
    return p.music != nullptr && p.music == Device().playingMusic && Mix_PlayingMusic();
}

}  // namespace

int OpenMusic(const char* path) { return OpenPlayback(path, true); }

int OpenEffect(const char* path) { return OpenPlayback(path, false); }

int CloseSound(const char* path) {
    AudioDevice& d = Device();
    auto it = d.playbacks.find(PathOf(path));
    if (it == d.playbacks.end()) {
        ReleaseDeviceIfUnused();  // e.g. no device was found: try again on the next run
        return -1;
    }
    Playback& p = it->second;
    if (p.music) {
        if (p.music == d.playingMusic) d.playingMusic = nullptr;
        Mix_FreeMusic(p.music);  // halts it first if it is the one playing
    }
    if (p.chunk) {
        Mix_HaltChannel(p.channel);
        Mix_FreeChunk(p.chunk);
    }
    d.playbacks.erase(it);
    ReleaseDeviceIfUnused();
    return 0;
}

int PlayMusic(const char* path, double fromSec) {
    Playback* p = FindMusic(path);
    if (!p || Mix_PlayMusic(p->music, 0) != 0) return -1;
    if (fromSec > 0) Mix_SetMusicPosition(fromSec);
    Device().playingMusic = p->music;
    ++p->starts;
    return 0;
}

bool IsMusicPlaying(const char* path) {
    const Playback* p = FindMusic(path);
    return p && OwnsMusicStream(*p);
}

int StopMusic(const char* path) {
    Playback* p = FindMusic(path);
    if (!p) return -1;
    if (OwnsMusicStream(*p)) Mix_HaltMusic();
    if (Device().playingMusic == p->music) Device().playingMusic = nullptr;
    return 0;
}

int PlayEffect(const char* path) {
    Playback* p = FindEffect(path);
    if (!p) return -1;
    Mix_HaltChannel(p->channel);  // a replay restarts rather than overlapping itself
    if (Mix_PlayChannel(p->channel, p->chunk, 0) == -1) return -1;
    ++p->starts;
    return 0;
}

int StopEffect(const char* path) {
    Playback* p = FindEffect(path);
    if (!p) return -1;
    Mix_HaltChannel(p->channel);
    return 0;
}

int PauseAllSound(bool paused) {
    AudioDevice& d = Device();
    d.paused = paused;
    if (!d.open) return -1;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
    return 0;
}

namespace kit_test {

SoundState Sound(const std::string& path) {
    SoundState s;
    const Playback* p = Find(path.c_str());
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

bool AudioDeviceOpen() { return Device().open; }
bool SoundMuted() { return Device().muted; }
bool SoundPaused() { return Device().paused; }
int OpenSounds() { return static_cast<int>(Device().playbacks.size()); }

}  // namespace kit_test
