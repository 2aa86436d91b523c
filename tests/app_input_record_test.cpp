// The loop's input record seen from the game: quick taps and clicks count once,
// P and a lost focus pause, and a recorded game plays again the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/ScreenRow.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tools/replay_fuzz/Mutations.h"

namespace {

namespace fs = std::filesystem;

// Drives the game through a GameHarness and compares what it drew, its world fingerprint and its
// screen. The first tests feed key and mouse changes between passes and check that none is lost or
// merged, then that a pause stops the world without leaking input into it. The ReplayTest cases go
// through the recording: a played game or a made-up run of input states is written out, read back
// by ReplayReader and compared pass by pass or played again in a second harness. The last ones
// hand the reader damaged bytes and older formats, and expect a refusal with a one-line reason or
// the right header.
constexpr const char* kPausedLine = "いちじていし";
constexpr const char* kResumeLine = "Pキー、クリックかタップでつづける";

// Fingerprints of what each of n frames drew.
std::vector<std::uint64_t> FrameFingerprints(GameHarness& h, int n) {
    // Drawing moves the harness on, so two runs can be compared only when both have played the
    // same number of passes before this is called.
    std::vector<std::uint64_t> prints;
    for (int i = 0; i < n; ++i) prints.push_back(kit_test::Fingerprint(DrawFrames(h).Calls()));
    return prints;
}

// Rolling level 1 after a tap of Left given one of three ways.
enum class Tap { None, HeldForAPass, PressedAndReleasedBetweenPasses };
std::vector<std::uint64_t> RollingAfter(Tap tap) {
    // A fresh harness for each way of tapping gives all runs the same start, so a difference in
    // the 90 frames can come only from what is done after the first 30.
    GameHarness h;
    h.GoTo(ScreenNamed("rolling-1"));
    h.Frames(30);
    if (tap == Tap::HeldForAPass) {
        h.Press(KEY_LEFT);
        h.Frames(1);
        h.Release(KEY_LEFT);
    } else if (tap == Tap::PressedAndReleasedBetweenPasses) {
        // Both changes arrive before the next pass. If a pass looked only at the keys held at that
        // moment, it would see Left up and the tap would be lost.
        h.Press(KEY_LEFT);
        h.Release(KEY_LEFT);
        h.Frames(1);
    }
    return FrameFingerprints(h, 90);
}

TEST(QuickInput, ATapShorterThanAPassPlaysExactlyLikeATapHeldForOne) {
    const auto held = RollingAfter(Tap::HeldForAPass);
    EXPECT_EQ(RollingAfter(Tap::PressedAndReleasedBetweenPasses), held);
    // Without this check the equality above would also hold if Left had no effect on the level.
    EXPECT_NE(RollingAfter(Tap::None), held) << "the tap did nothing at all";
}

TEST(QuickInput, ThreeQuickTapsBetweenTwoPassesAreThreeTaps) {
    // Each change waits for its own pass: three taps given at once play as three
    // taps a pass apart, and differently from one.
    GameHarness spaced, quick, once;
    // All three start alike and are kept level in passes: 30 here and 6 more below, so the 60
    // compared frames cover the same stretch of play.
    for (GameHarness* h : {&spaced, &quick, &once}) {
        h->GoTo(ScreenNamed("rolling-1"));
        h->Frames(30);
    }
    // The spaced harness plays 2 passes a turn, 6 in all, while the quick one plays none and piles
    // up its six changes.
    for (int i = 0; i < 3; ++i) {
        spaced.Press(KEY_RIGHT);
        spaced.Frames(1);
        spaced.Release(KEY_RIGHT);
        spaced.Frames(1);
        quick.Press(KEY_RIGHT);
        quick.Release(KEY_RIGHT);
    }
    // Three taps are three presses and three releases. At one change a pass they need exactly
    // these 6 passes, which also brings this harness level with the spaced one.
    quick.Frames(6);
    once.Press(KEY_RIGHT);
    once.Release(KEY_RIGHT);
    once.Frames(6);
    const auto spacedFrames = FrameFingerprints(spaced, 60);
    EXPECT_EQ(FrameFingerprints(quick, 60), spacedFrames);
    EXPECT_NE(FrameFingerprints(once, 60), spacedFrames);
}

TEST(QuickInput, AClickShorterThanAPassOpensTheButtonItHit) {
    GameHarness h;
    h.GoTo(FORM_MAIN_MENU);
    h.Frames(5);
    h.MoveMouse(200, 200);  // the demolition button
    h.PressMouse(MOUSE_LEFT);
    h.ReleaseMouse(MOUSE_LEFT);
    // The click has to keep the place where the button went down. If the pass used the cursor's
    // latest position, it would test 600, 500 and miss the button.
    h.MoveMouse(600, 500);  // and away before the next pass
    EXPECT_TRUE(h.ReachScreen(FORM_BREAKER_MENU, 150)) << "on screen " << h.Current();
}

// --- pause -------------------------------------------------------------------

bool ShowsPause(const DrawnFrame& frame) {
    // The dimming and both lines of text are required together, so a dimmed screen without the
    // pause's words does not count as a pause.
    return frame.IndexOf(kit_test::DrawKind::Dim) >= 0 && frame.HasText(kPausedLine) && frame.HasText(kResumeLine);
}

TEST(Pause, PStopsTheWorldAndTheSoundUnderADimmedScreenAndPAgainGoesOn) {
    GameHarness h;
    h.Frames(120);  // the opening demo's blocks are falling
    // Taken before P, this is the state that must still be there after 30 paused frames and must
    // have changed once the game goes on.
    const std::uint32_t before = h.App().Fingerprint();
    kit_test::TapWindowKey(kit_test::WindowKey::P);
    const DrawnFrame paused = DrawFrames(h, 30);
    EXPECT_TRUE(ShowsPause(paused)) << paused.Dump();
    EXPECT_EQ(h.App().Fingerprint(), before) << "the world moved while paused";
    EXPECT_TRUE(kit_test::SoundPaused());
    // The 120 passes before the pause are all that count; the 30 drawn under it leave the number
    // alone. Recordings rely on this, since their length is compared with this number.
    EXPECT_EQ(h.App().FrameNumber(), 120) << "paused passes counted as steps";

    kit_test::TapWindowKey(kit_test::WindowKey::P);
    const DrawnFrame going = DrawFrames(h, 2);
    EXPECT_FALSE(ShowsPause(going));
    EXPECT_FALSE(kit_test::SoundPaused());
    EXPECT_NE(h.App().Fingerprint(), before);
}

TEST(Pause, AClickGoesOnAndIsNotAlsoAClickOnTheGame) {
    GameHarness h;
    h.GoTo(FORM_MAIN_MENU);
    h.Frames(5);
    kit_test::TapWindowKey(kit_test::WindowKey::P);
    h.Frames(3);
    // An assertion that stops the test, because without a pause the click below would be an
    // ordinary click on the menu and the rest would prove nothing.
    ASSERT_TRUE(h.App().Paused());
    // A click on the demolition button, held for a while as people do.
    h.MoveMouse(200, 200);
    h.PressMouse(MOUSE_LEFT);
    // The button stays down across ten passes, so the resumed game must ignore the rest of this
    // press as well as the moment it began.
    h.Frames(10);
    h.ReleaseMouse(MOUSE_LEFT);
    h.Frames(10);
    EXPECT_FALSE(h.App().Paused());
    // A chosen button leads on after a moment: give it far longer than that.
    h.Frames(150);
    EXPECT_EQ(h.Current(), FORM_MAIN_MENU) << "the click that ended the pause opened a game";
    // The next click is the game's again.
    h.ClickAt(200, 200);
    EXPECT_TRUE(h.ReachScreen(FORM_BREAKER_MENU, 150));
}

TEST(Pause, LosingTheFocusPausesAndKeysWhilePausedDoNothing) {
    GameHarness h;
    h.GoTo(ScreenNamed("rolling-1"));
    h.Frames(30);
    const std::uint32_t before = h.App().Fingerprint();
    kit_test::LoseFocus();
    // The lost focus is noticed in a pass, so one has to run before the pause can be checked.
    h.Frames(1);
    ASSERT_TRUE(h.App().Paused());
    // These keys are pressed while paused and must be dropped. Return does not end the pause
    // either: the pause is still drawn five frames later and the world has not moved.
    h.Press(KEY_RIGHT);
    h.Release(KEY_RIGHT);
    h.Tap(KEY_RETURN);
    EXPECT_TRUE(ShowsPause(DrawFrames(h, 5)));
    EXPECT_EQ(h.App().Fingerprint(), before);
}

// --- record and replay -----------------------------------------------------

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture that run at the
        // same time in separate processes do not write to each other's files.
        dir = fs::temp_directory_path() /
              ("replay-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const char* name) const { return (dir / name).string(); }

    // A short game from the opening demo into the sandbox: keys, a quick click,
    // cursor moves and a pause in the middle, which the recording leaves out.
    void PlayAndRecord(const std::string& path, std::uint32_t seed, long* passes, std::uint32_t* fingerprint,
                       int* screen) {
        // The results go back through pointers because gtest's ASSERT macros can be used only in
        // functions that return void.
        GameHarness h(seed);
        std::string why;
        // Recording starts before the first pass, so the file holds the game from its very
        // beginning and a replay can start from the seed alone.
        ASSERT_TRUE(h.App().RecordTo(path, &why)) << why;
        h.Frames(100);
        h.Tap(KEY_RETURN);
        ASSERT_TRUE(h.ReachScreen(FORM_MAIN_MENU, 10));
        h.Frames(20);
        kit_test::TapWindowKey(kit_test::WindowKey::P);
        h.Frames(40);
        kit_test::TapWindowKey(kit_test::WindowKey::P);
        // This pass lets the second P end the pause first. A click made while still paused would
        // be used up by the pause and would not reach the sandbox button.
        h.Frames(1);
        h.MoveMouse(700, 470);  // the sandbox button
        h.PressMouse(MOUSE_LEFT);
        h.ReleaseMouse(MOUSE_LEFT);
        ASSERT_TRUE(h.ReachScreen(FORM_FREE_SPACE, 150));
        h.Tap(KEY_SPACE);
        // The clicks run from x 150 to 150 + 50 * 11 = 700, with seven passes after each one.
        for (int i = 0; i < 12; ++i) {
            h.ClickAt(150 + 50 * i, 200);
            h.Frames(7);
        }
        h.Frames(200);
        // No pass is played between finishing the file and reading the three results, so they
        // describe exactly the state at which the recording ends.
        ASSERT_TRUE(h.App().FinishRecording(&why)) << why;
        *passes = h.App().FrameNumber();
        *fingerprint = h.App().Fingerprint();
        *screen = h.Current();
    }

    fs::path dir;
};

TEST_F(ReplayTest, ARecordedGamePlaysAgainTheSameWithoutThePause) {
    long passes = 0;
    std::uint32_t fingerprint = 0;
    int screen = 0;
    PlayAndRecord(File("game.replay"), 4711, &passes, &fingerprint, &screen);
    // The recording grows under a name ending in .part, and after a finished recording only the
    // final name may remain.
    EXPECT_FALSE(fs::exists(File("game.replay.part"))) << "the unfinished file was left behind";
    EXPECT_LT(fs::file_size(File("game.replay")), 1500u);

    std::string why;
    auto replay = ReplayReader::Load(File("game.replay"), &why);
    ASSERT_TRUE(replay) << why;
    // The two numbers agree only if the 40 paused passes are missing from both the file and the
    // count.
    EXPECT_EQ(replay->Passes(), passes);
    EXPECT_EQ(replay->Header().seed, 4711u);
    EXPECT_EQ(replay->Header().firstScreen, "opening-demo");
    // Another seed for the harness: the replay's own must win.
    GameHarness h(1);
    // The reader is moved into the game, so replay must not be used after this line. It is handed
    // over before the first pass, as the recording was begun.
    h.App().ReplayFrom(std::move(*replay));
    // Frames returns false when the replay has run out, which ends the loop without the test
    // knowing the length.
    while (h.Frames(1)) {
    }
    EXPECT_EQ(h.App().FrameNumber(), passes);
    // Zero stands for no difference: the replay's fingerprints matched the recorded ones all the
    // way.
    EXPECT_EQ(h.App().FirstDifferentStep(), 0);
    EXPECT_EQ(h.Current(), screen);
    EXPECT_EQ(h.App().Fingerprint(), fingerprint);
}

TEST_F(ReplayTest, AGameThatPlaysDifferentlyNamesTheFirstStepThatDiffers) {
    long passes = 0;
    std::uint32_t fingerprint = 0;
    int screen = 0;
    PlayAndRecord(File("game.replay"), 4711, &passes, &fingerprint, &screen);
    std::string why;
    auto replay = ReplayReader::Load(File("game.replay"), &why);
    ASSERT_TRUE(replay) << why;
    GameHarness h;
    h.App().ReplayFrom(std::move(*replay));
    // Something the recording never did: a box dropped into the demo at step 30.
    h.Frames(30);
    // The replay feeds input only, so a change to the world made from outside is not undone and
    // shows up in the next fingerprint.
    h.World().AddDynamicBox(450, 100, 40, 40, 0, 1, 0, 0, 0, 4242, 0, 0, 0);
    while (h.Frames(1)) {
    }
    // A difference is noticed only at a step that has a recorded fingerprint, so the answer is 60
    // and not 31, the first step after the box.
    EXPECT_EQ(h.App().FirstDifferentStep(), 60) << "the first fingerprint after the change is at step 60";
}

// A busy minute: the cursor moves every pass and keys and buttons come and go.
class BusyMinute {
public:
    // Call it with passes 0, 1, 2 and so on, because each state builds on the one before. The
    // unsigned arithmetic wraps at 32 bits. The first call turns rng 1 into 1015568748, whose top
    // two bytes are 60 and 136, so the cursor lands on 382, 308.
    InputState Next(int pass) {
        rng = rng * 1664525u + 1013904223u;
        state.mouseX = 450 + static_cast<int>(rng >> 24) - 128;
        state.mouseY = 300 + static_cast<int>((rng >> 16) & 0xFF) - 128;
        // The exclusive or flips the key: down at pass 0, up at 7, down at 14. The button does the
        // same every 11 passes, so the two change together only every 77.
        if (pass % 7 == 0) state.keysHeld ^= RecordedKeyBit(KEY_LEFT);
        if (pass % 11 == 0) state.buttonsHeld ^= MOUSE_LEFT;
        return state;
    }
    std::uint32_t Fingerprint() const { return rng; }

private:
    // The fixed start makes two objects give the same sequence, so the test can compare without
    // storing the input.
    std::uint32_t rng = 1;
    InputState state;
};

TEST_F(ReplayTest, IdlePlayIsSmallAndBusyPlayStaysCompact) {
    ReplayHeader header;
    header.gameVersion = "1.0.0";
    ReplayWriter idle, busy;
    std::string why;
    ASSERT_TRUE(idle.Open(File("idle.replay"), header, &why)) << why;
    ASSERT_TRUE(busy.Open(File("busy.replay"), header, &why)) << why;
    BusyMinute written;
    for (int pass = 0; pass < 60 * 60; ++pass) {
        idle.AddPass(InputState());
        busy.AddPass(written.Next(pass));
        // The fingerprint belongs after the pass just added, and reading uses the same condition
        // to know which passes carry one.
        if ((pass + 1) % kFingerprintEvery == 0) {
            idle.AddFingerprint(static_cast<std::uint32_t>(pass * 2654435761u));
            busy.AddFingerprint(written.Fingerprint());
        }
    }
    ASSERT_TRUE(idle.Finish(&why)) << why;
    ASSERT_TRUE(busy.Finish(&why)) << why;
    EXPECT_LT(fs::file_size(File("idle.replay")), 500u);
    // 30 * 1024 bytes over 3600 passes leaves about 8.5 bytes a pass, although the cursor moves
    // nearly every time.
    EXPECT_LT(fs::file_size(File("busy.replay")), 30u * 1024);

    auto read = ReplayReader::Load(File("busy.replay"), &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->Passes(), 3600);
    // Read back pass by pass, the busy minute is exactly what went in.
    BusyMinute expected;
    for (int pass = 0; pass < 60 * 60; ++pass) {
        // Next has to run before Fingerprint is read, because it advances the generator. That is
        // the order in which the values were written.
        ASSERT_EQ(read->StateAt(pass), expected.Next(pass)) << "pass " << pass;
        if ((pass + 1) % kFingerprintEvery == 0) ASSERT_EQ(read->FingerprintAfter(pass), expected.Fingerprint());
        else ASSERT_FALSE(read->FingerprintAfter(pass));
    }
}

TEST_F(ReplayTest, AWriteThatCannotBeMadeSaysSoAndLeavesNothing) {
    ReplayWriter writer;
    std::string why;
    // The folder does not exist, so Open itself must fail instead of letting a whole game be
    // played and lost at the end. The reason has to name the path.
    EXPECT_FALSE(writer.Open(File("no-such-folder/game.replay"), ReplayHeader(), &why));
    EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
}

}  // namespace

// --- damaged recordings ------------------------------------------------------

std::vector<std::uint8_t> GoodRecording(const std::string& path, int format = kReplayFormatVersion) {
    ReplayHeader header;
    // The writer can also write the older formats, which lets one input script serve for every
    // format's tests.
    header.formatVersion = format;
    header.gameVersion = "1.0.0";
    header.seed = 99;
    header.firstScreen = "rolling-1";
    header.speed = 75;
    ReplayWriter writer;
    std::string why;
    EXPECT_TRUE(writer.Open(path, header, &why)) << why;
    InputState state;
    for (int pass = 0; pass < 300; ++pass) {
        if (pass % 13 == 0) state.keysHeld ^= RecordedKeyBit(KEY_UP);
        if (pass % 29 == 0) state.buttonsHeld ^= MOUSE_RIGHT;
        if (format >= 3 && pass % 31 == 0) state.buttonsHeld ^= TOUCH_FINGER;  // no finger before format 3
        // The cursor runs from -40 to 299 * 3 - 40 = 857, so positions left of the window are
        // stored as well.
        state.mouseX = pass * 3 - 40;
        writer.AddPass(state);
        if ((pass + 1) % kFingerprintEvery == 0) writer.AddFingerprint(0xC0FFEEu + pass);
    }
    EXPECT_TRUE(writer.Finish(&why)) << why;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ReplayTest, ADamagedRecordingIsTurnedDownWithOneLineSayingWhy) {
    const std::vector<std::uint8_t> good = GoodRecording(File("good.replay"));
    std::string why;
    // The untouched bytes must be accepted, or the refusals below could have a cause other than
    // the damage.
    ASSERT_TRUE(ReplayReader::Parse(good, &why)) << why;

    auto withByte = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + size); };
    auto withTail = [&](std::vector<std::uint8_t> tail) {
        auto bytes = good;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    // The header: magic (8 bytes), format, version "1.0.0", seed 99, the first screen's
    // name ("rolling-1" after its length; a number before format 4), speed.
    const std::size_t kFormatAt = 8, kScreenAt = 8 + 1 + 1 + 5 + 1, kSpeedAt = kScreenAt + 1 + 9;
    // In format 3 the byte at kScreenAt is the screen's number itself, so the old numbering can be
    // damaged at the same offset.
    const std::vector<std::uint8_t> format3 = GoodRecording(File("format3.replay"), 3);
    auto inFormat3WithByte = [&](std::size_t at, std::uint8_t value) {
        auto bytes = format3;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> endless(good.begin(), good.begin() + kSpeedAt + 1);
    endless.push_back('C');
    // A byte of 0xFF says that another one follows. Twelve of them promise 84 bits and no end, so
    // the reader must stop by itself.
    endless.insert(endless.end(), 12, 0xFF);  // a gap no varint can hold
    std::vector<std::uint8_t> week(good.begin(), good.end() - 3);  // the end mark is 'E' + two bytes for 300
    // The five bytes after the mark hold 32 set bits, or 4294967295 passes. A week at 60 passes a
    // second is 36288000.
    week.insert(week.end(), {'E', 0xFF, 0xFF, 0xFF, 0xFF, 0x0F});

    struct Damaged {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // The offsets come to 8 for the format, 16 for the name's length and 26 for the speed. Cutting
    // at 12 therefore stops inside the version text, after two of its five characters.
    const Damaged cases[] = {
        {"empty", {}, "not a recording of this game"},
        {"another program's file", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a recording of this game"},
        {"a newer format", withByte(kFormatAt, 5), "format 5; this game reads formats 1 to 4"},
        {"no format", withByte(kFormatAt, 0), "format 0; this game reads formats 1 to 4"},
        {"a speed the game does not have", withByte(kSpeedAt, 60), "the game speed is not one of the game's"},
        {"no speed", withByte(kSpeedAt, 0), "the game speed is not one of the game's"},
        {"a speed past full", withByte(kSpeedAt, 101), "the game speed is not one of the game's"},
        // Format 2 had no finger: the same bytes marked as format 2 name an unknown button.
        {"a finger in format 2", inFormat3WithByte(kFormatAt, 2), "a mouse button that the game does not have"},
        {"cut inside the header", cut(12), "the header ends early"},
        {"cut before its end mark", cut(good.size() - 3), "cut short"},
        {"cut inside the end mark", cut(good.size() - 1), "the end mark is cut short"},
        {"a first screen the game does not have", withByte(kScreenAt + 1, 'x'),
         "begins on a screen named \"xolling-1\", which this game does not have"},
        {"a first screen named with a control byte", withByte(kScreenAt + 5, 0x07), "the first screen's name is not text"},
        {"a first screen with no name", withByte(kScreenAt, 0), "the first screen's name is unreadable"},
        {"a first screen's name past any name", withByte(kScreenAt, 65), "the first screen's name is unreadable"},
        {"an old number no screen had", inFormat3WithByte(kScreenAt, 22), "the first screen does not exist"},
        {"no old number", inFormat3WithByte(kScreenAt, 0), "the first screen does not exist"},
        {"an absurd gap", endless, "a change is cut short"},
        {"a pass count past any game", week, "more passes than a week of play"},
        {"something after the end", withTail({'C', 1, 1, 0}), "more after the end mark"},
        {"an unknown mark", withByte(kSpeedAt + 1, 'Z'), "an unknown mark"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a reason left over from the one before cannot satisfy the
        // checks.
        why.clear();
        EXPECT_FALSE(ReplayReader::Parse(c.bytes, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// Every format reads: the first format's recordings played at full speed; the
// speed a recording starts at comes back, and so does the first screen, numbered
// before format 4.
TEST_F(ReplayTest, ARecordingOfEveryFormatReadsWithItsSpeedAndFirstScreen) {
    for (int format : {1, 2, 3, 4}) {
        SCOPED_TRACE(format);
        const std::vector<std::uint8_t> bytes = GoodRecording(File("good.replay"), format);
        std::string why;
        auto reader = ReplayReader::Parse(bytes, &why);
        ASSERT_TRUE(reader) << why;
        EXPECT_EQ(reader->Header().formatVersion, format);
        // The header is given speed 75 each time, but a recording in format 1 comes back as 100.
        EXPECT_EQ(reader->Header().speed, format == 1 ? 100 : 75);
        EXPECT_EQ(reader->Passes(), 300);
        EXPECT_EQ(reader->Header().firstScreen, "rolling-1");
    }
}

// Games recorded before the header named the first screen (in the first format,
// kept in tests/replays/numbered) begin on the screen they began on: their numbers
// are read in the old numbering.
TEST_F(ReplayTest, ARecordingFromBeforeScreensHadNamesBeginsWhereItBegan) {
    const struct {
        const char* file;
        const char* firstScreen;
    } cases[] = {
        {"demolition-level1-throw.replay", "demolition-1"},
        {"rolling-level2-win.replay", "rolling-2"},
        {"rolling-level3-seesaw-win.replay", "rolling-3"},
        {"weightlessness-level1-clear.replay", "weightlessness-menu"},
        {"sandbox-id-limit.replay", "sandbox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string why;
        auto reader = ReplayReader::Load(std::string(GAME_SOURCE_DIR) + "/tests/replays/numbered/" + c.file, &why);
        ASSERT_TRUE(reader) << why;
        // Checking the format makes sure that the name below really was worked out from an old
        // number and not read from the file.
        EXPECT_EQ(reader->Header().formatVersion, 1);
        EXPECT_EQ(reader->Header().firstScreen, c.firstScreen);
    }
}

TEST_F(ReplayTest, ThousandsOfDamagedCopiesNeverCrashTheReader) {
    const std::vector<std::uint8_t> goods[] = {GoodRecording(File("good.replay")),
                                               GoodRecording(File("old.replay"), 1)};
    std::mt19937 rng(20261215);
    int refused = 0;
    // The copies alternate between the newest format and the first, 2500 of each. The fixed seed
    // above makes the copy number in a failure useful for finding it again.
    for (int i = 0; i < 5000; ++i) {
        bool accepted = false;
        const std::vector<std::uint8_t>& good = goods[i % 2];
        // Check gives an empty text when the reader behaved, whether it took the copy or refused
        // it. Only the refusals are counted, through accepted.
        const std::string fault = replay_fuzz::Check(replay_fuzz::Damage(good, rng), &accepted);
        ASSERT_EQ(fault, "") << "damaged copy " << i;
        refused += !accepted;
    }
    EXPECT_GT(refused, 2500) << "most damage should be noticed";
}
