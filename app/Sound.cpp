#include "app/Sound.h"

#include "kit/Kit.h"

namespace {
// The loops are written to start again just after their opening.
constexpr double kMusicRestartSec = 0.44;
}  // namespace

// ---- MusicTrack ----

MusicTrack::~MusicTrack() {
    if (!opened) return;
    Stop();
    CloseSound(path.c_str());
}

void MusicTrack::Open(const char* filePath) {
    opened = true;
    path = filePath ? filePath : "";
    OpenMusic(path.c_str());
}

void MusicTrack::KeepPlaying() {
    if (!opened || IsMusicPlaying(path.c_str())) return;
    // Stopped (never started, ended, or stopped by any player of this path).
    PlayMusic(path.c_str(), kMusicRestartSec);
}

void MusicTrack::Stop() {
    if (opened) StopMusic(path.c_str());
}

// ---- SoundClip ----

SoundClip::~SoundClip() {
    if (!opened) return;
    Stop();
    CloseSound(path.c_str());
}

void SoundClip::Open(const char* filePath) {
    opened = true;
    path = filePath ? filePath : "";
    OpenEffect(path.c_str());
}

void SoundClip::Play() {
    if (opened) PlayEffect(path.c_str());
}

void SoundClip::Stop() {
    if (opened) StopEffect(path.c_str());
}
