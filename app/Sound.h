#pragma once
// Music and effects by file path. All players opened on one path share one
// playback: the first Open loads it, later ones join it. Every failure (missing
// file, unplayable file, no audio device) is silence, never an error.
#include <string>

#include "kit/KitTesting.h"

class MusicTrack {
public:
    MusicTrack() = default;
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    void Open(const char* path);
    // Call once per frame: starts the track at 440 ms when it is stopped, so it loops.
    void KeepPlaying();
    void Stop();

private:
    bool opened = false;
    std::string path;
};

class SoundClip {
public:
    SoundClip() = default;
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    void Open(const char* path);
    // Plays from the start, cutting short a playback of the same path.
    void Play();
    void Stop();

private:
    bool opened = false;
    std::string path;
};

// What a test can see of the shared playbacks (the kit keeps them).
namespace audio_test {
using PlaybackState = kit_test::SoundState;
inline PlaybackState State(const std::string& path) { return kit_test::Sound(path); }
inline bool DeviceOpen() { return kit_test::AudioDeviceOpen(); }
inline bool Muted() { return kit_test::SoundMuted(); }
inline int OpenPlaybacks() { return kit_test::OpenSounds(); }
}  // namespace audio_test
