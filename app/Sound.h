#pragma once
// Music and effects by file path. All players opened on one path share one
// playback: the first Open loads it, later ones join it. Every failure (missing
// file, unplayable file, no audio device) is silence, never an error.
#include <string>

class MusicTrack {
public:
    MusicTrack() = default;
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    void Open(const char* path);
    // Call once per frame: starts the track at 440 ms when it is stopped, so it loops.
    void KeepPlaying(int speed);
    void Stop();
    bool IsOpened() const { return opened; }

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
    bool IsOpened() const { return opened; }

private:
    bool opened = false;
    std::string path;
};

// What a test can see of the shared playbacks.
namespace audio_test {
struct PlaybackState {
    bool loaded = false;       // the file was opened and decoded
    bool playing = false;      // sounding now
    double positionSec = 0;    // music only: where the track is
    int starts = 0;            // how many times it was started (music: restarts at 440 ms)
};
PlaybackState State(const std::string& path);
bool DeviceOpen();             // an audio device was opened
bool Muted();
int OpenPlaybacks();           // paths currently loaded
}  // namespace audio_test
