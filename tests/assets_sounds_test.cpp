// The generated sounds, decoded the way the game's players decode them
// (SDL_mixer under the dummy audio driver, run from the build folder).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Sound {
    const char* path;      // as the game writes it
    double minSeconds;     // effects are short; music loops run 20 to 40 s past the 0.44-s restart point
    double maxSeconds;
    bool music;
};

const Sound kSounds[] = {
    {"sound\\op\\fanfare.mp3", 1.0, 5.0, false},
    {"sound\\Mmeny\\loop1.mp3", 20.4, 40.5, true},
    {"sound\\Mmeny\\bom13.wav", 0.05, 1.0, false},
    {"sound\\game1\\lo_017.mp3", 20.4, 40.5, true},
    {"sound\\game1\\ピストル.wav", 0.1, 1.5, false},
    {"sound\\b_027.mp3", 0.5, 4.0, false},
    {"sound\\game2\\lo_040.mp3", 20.4, 40.5, true},
    {"sound\\b_029.mp3", 0.5, 4.0, false},
    {"sound\\b_074.mp3", 0.5, 4.0, false},
    {"sound\\game3\\lo_044.mp3", 20.4, 40.5, true},
    {"sound\\game4\\lo_029.mp3", 20.4, 40.5, true},
    {"sound\\game4\\アイテム1.wav", 0.05, 1.0, false},
    {"sound\\game4\\アイテム2.wav", 0.05, 1.0, false},
    {"sound\\game4\\bom13.wav", 0.3, 3.0, false},
};

std::string FileOf(const char* gamePath) {
    std::string file = gamePath;
    for (char& c : file)
        if (c == '\\') c = '/';
    return file;
}

// Opens a mono 44.1-kHz mixer so that decoded sounds can be read sample by sample.
class AssetsSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(format, AUDIO_S16SYS);
        rate = frequency;
        channelCount = channels;
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The sound as mono samples in -1..1, or empty if it does not decode.
    std::vector<float> Decode(const char* gamePath) const {
        std::vector<float> mono;
        Mix_Chunk* chunk = Mix_LoadWAV(FileOf(gamePath).c_str());
        if (!chunk) return mono;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const size_t frames = chunk->alen / 2 / channelCount;
        mono.resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channelCount; ++c) sum += pcm[i * channelCount + c];
            mono[i] = sum / channelCount / 32768.0f;
        }
        Mix_FreeChunk(chunk);
        return mono;
    }

    static double Rms(const std::vector<float>& samples, size_t from, size_t count) {
        double sum = 0;
        for (size_t i = from; i < from + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
        return std::sqrt(sum / count);
    }

    int rate = 44100;
    int channelCount = 1;
};

// Normalised correlation of two equally long stretches of samples.
double Correlation(const std::vector<float>& s, size_t a, size_t b, size_t length) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < length; ++i) {
        ab += s[a + i] * s[b + i];
        aa += s[a + i] * s[a + i];
        bb += s[b + i] * s[b + i];
    }
    return ab / std::sqrt(aa * bb + 1e-12);
}

}  // namespace

TEST_F(AssetsSounds, EverySoundDecodesAndIsHeard) {
    for (const Sound& sound : kSounds) {
        const std::vector<float> samples = Decode(sound.path);
        ASSERT_FALSE(samples.empty()) << sound.path << ": " << Mix_GetError();
        const double seconds = static_cast<double>(samples.size()) / rate;
        EXPECT_GE(seconds, sound.minSeconds) << sound.path;
        EXPECT_LE(seconds, sound.maxSeconds) << sound.path;
        EXPECT_GT(Rms(samples, 0, samples.size()), 0.03) << sound.path << " is nearly silent";
    }
}

TEST_F(AssetsSounds, MusicLoadsAsMusic) {
    for (const Sound& sound : kSounds) {
        if (!sound.music) continue;
        Mix_Music* music = Mix_LoadMUS(FileOf(sound.path).c_str());
        EXPECT_NE(music, nullptr) << sound.path << ": " << Mix_GetError();
        if (music) {
            EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << sound.path;
            Mix_FreeMusic(music);
        }
    }
}

// The game plays a music file to its end and then again from 0.44 s, so the
// file must open with a copy of the last 0.44 s of its tune: then the replay
// continues the tune exactly where it stopped. So the samples before 0.44 s
// come back one loop later, the loop being all that follows 0.44 s; and
// neither side of the seam is silent.
TEST_F(AssetsSounds, MusicRestartAtTheRestartPointContinuesTheTune) {
    for (const Sound& sound : kSounds) {
        if (!sound.music) continue;
        const std::vector<float> s = Decode(sound.path);
        ASSERT_GT(s.size(), static_cast<size_t>(20 * rate)) << sound.path;
        const size_t restart = static_cast<size_t>(0.44 * rate);
        const size_t loop = s.size() - restart;
        const size_t window = rate / 10;
        const size_t opening = rate / 10;  // 0.1 s to 0.2 s: inside the copied stretch
        // Look for the opening within 50 ms either side of where it must come back.
        double best = -1;
        long bestOffset = 0;
        const long search = rate / 20;
        for (long offset = -search; offset <= search; ++offset) {
            const size_t at = opening + loop + offset;
            if (at + window > s.size()) break;
            const double c = Correlation(s, opening, at, window);
            if (c > best) best = c, bestOffset = offset;
        }
        EXPECT_GT(best, 0.95) << sound.path << ": the opening does not come back one loop later";
        EXPECT_LE(std::abs(bestOffset), rate / 500)
            << sound.path << ": the opening comes back " << 1000.0 * bestOffset / rate
            << " ms away from one loop later, so the restart at 0.44 s jumps";
        EXPECT_GT(Rms(s, restart, rate / 5), 0.02) << sound.path << " is silent right after 0.44 s";
        EXPECT_GT(Rms(s, s.size() - rate / 5, rate / 5), 0.02) << sound.path << " fades out before its end";
    }
}
