// Failure drills: missing or broken files, no audio device, the window closed in
// the middle of a transition. The game must keep running in every case.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/ScreenRow.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// Runs the test inside a scratch folder laid out as the game's working folder.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name)
        : original(fs::current_path()), dir(fs::temp_directory_path() / name) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The levels are not what these drills break: without them the game does not start.
        LinkFromBuild("levels");
    }
    ~ScratchFolder() {
        fs::current_path(original);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void LinkFromBuild(const char* folder) { fs::create_directory_symlink(original / folder, dir / folder); }
    void CopyFromBuild(const char* folder) {
        fs::copy(original / folder, dir / folder, fs::copy_options::recursive);
    }
    void Enter() { fs::current_path(dir); }
    fs::path Path(const char* relative) const { return dir / fs::u8path(relative); }

    const fs::path original;
    const fs::path dir;
};

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr) << file;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string NoiseBytes(size_t n) {
    std::string s(n, '\0');
    unsigned x = 12345;
    for (char& c : s) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
    return s;
}

// Plays every screen for a few frames with a click. Screens are jumped to, not
// left through their own exits, so the world is emptied between them: each
// screen then builds its scene into an empty world as it would in play.
void VisitEveryScreen(GameHarness& h) {
    for (int form = 1; form <= ScreenCount(); ++form) {
        h.GoTo(form);
        h.Frames(20);
        h.Click(450, 300);
        h.Frames(20);
        EXPECT_TRUE(h.Frames(1)) << "the loop ended on screen " << form;
        for (const BodySnapshot& body : h.World().Snapshot()) {
            if (body.id != kGroundBodyId) h.World().RemoveBody(body.id);
        }
    }
}

TEST(FailureDrill, WithoutThePictureFolderEveryScreenRunsAndDrawsNoPictures) {
    ScratchFolder scratch("drill_no_pictures");
    scratch.LinkFromBuild("sound");
    scratch.Enter();
    GameHarness h;
    EXPECT_GT(kit_test::FailedImageLoads(), 100);
    VisitEveryScreen(h);
}

TEST(FailureDrill, WithoutTheSoundFolderEveryScreenRunsSilently) {
    ScratchFolder scratch("drill_no_sounds");
    scratch.LinkFromBuild("picture");
    scratch.Enter();
    GameHarness h;
    VisitEveryScreen(h);
    EXPECT_FALSE(audio_test::State("sound\\Mmeny\\loop1.mp3").loaded);
    EXPECT_FALSE(audio_test::State("sound\\game1\\lo_017.mp3").playing);
}

TEST(FailureDrill, TruncatedOrFakeFilesAreSkippedQuietly) {
    ScratchFolder scratch("drill_broken_files");
    scratch.CopyFromBuild("picture");
    scratch.CopyFromBuild("sound");
    // A BMP cut in half, a "JPEG" that is text, music and an effect that are noise.
    const fs::path ball = scratch.Path("picture/game1/鉄球.bmp");
    ASSERT_TRUE(fs::exists(ball));
    fs::resize_file(ball, fs::file_size(ball) / 2);
    Overwrite(scratch.Path("picture/game2/木と一本道.JPG"), "this is not a picture\n");
    Overwrite(scratch.Path("picture/menu/menu_back.bmp"), "BM");
    Overwrite(scratch.Path("sound/game1/lo_017.mp3"), NoiseBytes(20000));
    Overwrite(scratch.Path("sound/Mmeny/loop1.mp3"), NoiseBytes(100));
    Overwrite(scratch.Path("sound/game1/ピストル.wav"), NoiseBytes(5000));
    scratch.Enter();
    GameHarness h;
    VisitEveryScreen(h);
    h.GoTo(ScreenNamed("demolition-1"));
    h.Frames(60);
    h.Click(600, 450);  // throw: the broken pistol sound stays silent
    EXPECT_TRUE(h.Frames(60));
}

TEST(FailureDrill, NoAudioDeviceIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        GameHarness h;
        EXPECT_FALSE(audio_test::DeviceOpen());
        h.GoTo(FORM_MAIN_MENU);
        h.Frames(30);
        EXPECT_FALSE(audio_test::State("sound\\Mmeny\\loop1.mp3").playing);
        EXPECT_TRUE(h.Frames(10));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct QuitDuringBlind {
    int steps = 0;
};

void RequestQuitAtStepFive(int step, void* context) {
    ++static_cast<QuitDuringBlind*>(context)->steps;
    if (step == 5) kit_test::RequestQuit();
}

TEST(FailureDrill, ClosingTheWindowDuringTheBlindLetsItFinishThenEnds) {
    GameHarness h;
    h.Frames(10);
    QuitDuringBlind probe;
    h.App().Transition().SetStepObserver(&RequestQuitAtStepFive, &probe);
    h.Press(KEY_RETURN);  // the opening demo leaves with the blind
    EXPECT_TRUE(h.Frames(1)) << "the frame that plays the blind completes";
    EXPECT_EQ(probe.steps, 30) << "the blind played to its end";
    h.Release(KEY_RETURN);
    EXPECT_FALSE(h.Frames(1)) << "the loop ends at its next check";
    h.App().Transition().SetStepObserver(nullptr, nullptr);
}

}  // namespace
