// Players share one playback per path, loop music from 440 ms and stay silent on failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/Sound.h"
#include "tests/support/WavFixture.h"

namespace {

namespace fs = std::filesystem;

// Drives music and effect players through their public calls and reads the outcome back from
// audio_test, which reports per path whether a playback is loaded and playing, how often it
// started and where it stands. Players opened on the same path act on one playback, so a start or
// stop through one shows in the state the others see. The players are locals, because the exact
// playback counts rely on those of earlier tests being gone.
fs::path FixtureDir() { return fs::temp_directory_path() / "sound_test"; }

void WaitMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(SoundTest, MusicPlayersOnOnePathShareOnePlayback) {
    // The game's own music (tests run beside the generated sound folder).
    const std::string path = "sound\\game1\\lo_017.mp3";
    MusicTrack first, second;
    first.Open(path.c_str());
    second.Open(path.c_str());
    ASSERT_TRUE(audio_test::DeviceOpen()) << "dummy audio driver expected";
    EXPECT_TRUE(audio_test::State(path).loaded);
    EXPECT_EQ(audio_test::OpenPlaybacks(), 1);

    first.KeepPlaying();
    auto s = audio_test::State(path);
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.starts, 1);
    // The tolerance accepts 0.34 to 0.54 s, which leaves room for what plays before the state is
    // read yet still fails a start from zero.
    EXPECT_NEAR(s.positionSec, 0.44, 0.1) << "music starts 440 ms in";

    second.KeepPlaying();  // already playing: no restart
    EXPECT_EQ(audio_test::State(path).starts, 1);

    second.Stop();  // stops it for both
    EXPECT_FALSE(audio_test::State(path).playing);
    first.KeepPlaying();
    s = audio_test::State(path);
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.starts, 2);
}

TEST(SoundTest, MusicThatEndedRestartsAt440Ms) {
    // A short MP3 played as music: about two seconds after the 0.44 s start.
    const std::string path = "sound\\b_029.mp3";
    MusicTrack track;
    track.Open(path.c_str());
    track.KeepPlaying();
    ASSERT_EQ(audio_test::State(path).starts, 1);
    // Polls for at most 300 × 20 ms = 6 s and leaves early once the track ends, so a track that
    // never ends fails the next assertion instead of hanging.
    for (int i = 0; i < 300 && audio_test::State(path).playing; ++i) WaitMs(20);
    ASSERT_FALSE(audio_test::State(path).playing) << "track did not end";
    track.KeepPlaying();
    const auto s = audio_test::State(path);
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.starts, 2);
    EXPECT_NEAR(s.positionSec, 0.44, 0.1);
}

TEST(SoundTest, EffectReplayRestartsInsteadOfOverlapping) {
    const std::string path = WriteToneWav(FixtureDir() / "blip.wav", 1.0);
    // Same file name in another folder: sharing keyed on the name alone would give one playback,
    // not two.
    const std::string other = WriteToneWav(FixtureDir() / "other" / "blip.wav", 1.0, 660);
    SoundClip a, b, c;
    a.Open(path.c_str());
    b.Open(path.c_str());
    c.Open(other.c_str());
    EXPECT_EQ(audio_test::OpenPlaybacks(), 2) << "two paths, two playbacks";
    a.Play();
    // 100 ms into a one-second tone, the first start is still sounding when the second player
    // starts it again.
    WaitMs(100);
    b.Play();
    auto s = audio_test::State(path);
    EXPECT_TRUE(s.playing);
    EXPECT_EQ(s.starts, 2);
    EXPECT_FALSE(audio_test::State(other).playing) << "a same-named file elsewhere is another sound";
    a.Stop();
    EXPECT_FALSE(audio_test::State(path).playing);
}

TEST(SoundTest, FirstPlayerDestroyedClosesThePlaybackForAll) {
    const std::string path = WriteToneWav(FixtureDir() / "closing.wav", 1.0);
    SoundClip survivor;
    // Opened first but outliving the other player: destroying either one closes the playback, with
    // no count of who still uses it.
    survivor.Open(path.c_str());
    {
        SoundClip first;
        first.Open(path.c_str());
    }
    EXPECT_FALSE(audio_test::State(path).loaded);
    survivor.Play();  // refused quietly
    EXPECT_FALSE(audio_test::State(path).playing);
}

TEST(SoundTest, MissingOrBrokenFilesAreSilent) {
    const fs::path noise = FixtureDir() / "noise.mp3";
    {
        std::FILE* f = std::fopen(noise.c_str(), "wb");
        // Repeatable noise: the bytes run 0, 239, 222 and so on, repeating every 256.
        for (int i = 0; i < 4096; ++i) std::fputc((i * 7919) & 0xFF, f);
        std::fclose(f);
    }
    MusicTrack missing, broken;
    SoundClip missingClip, brokenClip;
    missing.Open("sound\\nowhere\\none.mp3");
    broken.Open(noise.c_str());
    missingClip.Open("sound\\nowhere\\none.wav");
    brokenClip.Open(noise.c_str());
    // Repeated rounds check that a failed open stays quiet on later calls too, not just the first.
    for (int i = 0; i < 3; ++i) {
        missing.KeepPlaying();
        broken.KeepPlaying();
        missingClip.Play();
        brokenClip.Play();
    }
    EXPECT_FALSE(audio_test::State("sound\\nowhere\\none.mp3").playing);
    EXPECT_FALSE(audio_test::State("sound\\nowhere\\none.wav").playing);
    EXPECT_FALSE(audio_test::State(noise.string()).playing);
}

TEST(SoundTest, NoAudioDeviceIsSilent) {
    // SDL reads the driver variable when audio is initialised, so a device still open from before
    // would defeat the change below.
    ASSERT_EQ(audio_test::OpenPlaybacks(), 0);
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards that pointer only
    // tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const std::string path = WriteToneWav(FixtureDir() / "nodevice.wav", 1.0);
    {
        MusicTrack track;
        SoundClip clip;
        track.Open(path.c_str());
        clip.Open(path.c_str());
        EXPECT_FALSE(audio_test::DeviceOpen());
        track.KeepPlaying();
        clip.Play();
        EXPECT_FALSE(audio_test::State(path).playing);
        track.Stop();
    }
    if (saved) setenv("SDL_AUDIODRIVER", keep.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
