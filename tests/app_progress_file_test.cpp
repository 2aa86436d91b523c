// The progress file: whole or not at all, never a record lost, and every kind of
// trouble (a disk that fills up halfway, a read-only folder, a damaged file, a
// newer version's file, two copies of the game writing at once) said once and
// played through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/ProgressFile.h"
#include "screens/ScreenTable.h"
#include "tools/replay_fuzz/Mutations.h"

namespace {

namespace fs = std::filesystem;

// Tests the player's record on its way to disk and back: a PlayerProgress is turned into text,
// saved by ProgressFile in a folder of the test's own, and read again, mostly through a new
// ProgressFile so that nothing remembered in memory can hide a bad file. Save merges with what the
// file already holds, while Replace writes the record as given, and several tests depend on that
// difference. Other cases hand text straight to ParseProgress to pin down what each format allows.
// Trouble is provoked with failing writes, a read-only folder, cut and random bytes and two
// processes, and the messages on stderr are counted.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller goes on. An existing file is replaced.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
// Counts line ends, so a message without a final newline would count as none.
int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A record with something of every kind in it.
PlayerProgress RichRecord() {
    PlayerProgress p;
    p.muted = true;
    p.language = "en";
    p.MarkCleared(ScreenNamed("rolling-2"));
    p.MarkCleared(ScreenNamed("rolling-versus"));
    p.MarkCleared(ScreenNamed("weightlessness-1"));
    p.OfferScore(ScreenNamed("demolition-1"), 78);
    // A score of 0 is a record too and must not be mistaken for a level without a score.
    p.OfferScore(ScreenNamed("demolition-4"), 0);
    p.speed = 75;
    // The last argument marks a record made with the assist, so the sample holds clears and scores
    // of both kinds.
    p.MarkCleared(ScreenNamed("weightlessness-2"), true);
    p.OfferScore(ScreenNamed("demolition-2"), 91, true);
    return p;
}

class ProgressFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the tests apart. Children forked by a test use the
        // parent's folder, because the path is worked out once, here.
        folder = fs::temp_directory_path() / ("progress-test-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The failing of writes is set for the whole class and not for one object, so a test that
        // stops early would otherwise spoil the saves of the tests after it.
        ProgressFile::FailWritesAfter(-1, 0);
        // Nothing can be deleted from a folder without write permission, so this has to come
        // before remove_all.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    fs::path File() const { return folder / ProgressFile::kFileName; }
    // Everything in the folder but the file itself and its .bad.
    std::vector<std::string> Leftovers() const {
        // Lists whatever a save may have left lying about, such as a half-written temporary file.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name != ProgressFile::kFileName && name != std::string(ProgressFile::kFileName) + ".bad")
                names.push_back(name);
        }
        return names;
    }
    fs::path folder;
};

TEST_F(ProgressFileTest, ARecordComesBackAsItWasWrittenInASmallReadableFile) {
    ProgressFile file(folder);
    EXPECT_EQ(file.Load(), PlayerProgress()) << "no file: a fresh record";
    EXPECT_FALSE(fs::exists(File())) << "loading alone writes nothing";
    ASSERT_TRUE(file.Save(RichRecord()));
    // Read through a new object, so the record must come from the disk.
    EXPECT_EQ(ProgressFile(folder).Load(), RichRecord());
    EXPECT_TRUE(Leftovers().empty());
    const std::string text = ReadText(File());
    EXPECT_LT(text.size(), 512u);
    for (const char* line : {"physics-game-collection-progress 4\n", "muted 1\n", "fullscreen 0\n", "speed 75\n",
                             "language en\n", "cleared rolling-versus\n", "best demolition-1 78\n", "best demolition-4 0\n",
                             "cleared weightlessness-2 assisted\n", "best demolition-2 91 assisted\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // The last line marks the file as whole; a file without it counts as cut short.
    EXPECT_EQ(text.substr(text.size() - 4), "end\n");
}

TEST_F(ProgressFileTest, ASaveTakesInWhatAnotherCopyWroteAndNeverWritesLess) {
    ProgressFile first(folder), second(folder);
    // Both copies load while there is no file yet, so the second one's knowledge is out of date
    // when it saves.
    first.Load();
    second.Load();
    PlayerProgress mine;
    mine.MarkCleared(ScreenNamed("rolling-1"));
    mine.OfferScore(ScreenNamed("demolition-2"), 50);
    ASSERT_TRUE(first.Save(mine));
    // The second copy knows nothing of that, scores less and clears something else.
    PlayerProgress theirs;
    theirs.fullscreen = true;
    theirs.OfferScore(ScreenNamed("demolition-2"), 30);
    theirs.MarkCleared(ScreenNamed("weightlessness-3"));
    // The save has to look at the file again and merge. Writing only what this copy knows would
    // lose rolling-1 and lower the score from 50 to 30.
    ASSERT_TRUE(second.Save(theirs));
    const PlayerProgress both = ProgressFile(folder).Load();
    EXPECT_TRUE(both.Cleared(ScreenNamed("rolling-1")));
    EXPECT_TRUE(both.Cleared(ScreenNamed("weightlessness-3")));
    EXPECT_EQ(both.BestScore(ScreenNamed("demolition-2")), 50) << "a best score never goes down";
    EXPECT_TRUE(both.fullscreen) << "settings are the last writer's";
    // After a save the object knows the merged record and not just the one it was given.
    EXPECT_EQ(second.Written(), both);
    // Forgetting is the one write that may take records away.
    PlayerProgress forgotten = both;
    forgotten.ForgetLevels();
    // Save would merge the forgotten levels straight back in from the file, so forgetting needs
    // Replace.
    ASSERT_TRUE(second.Replace(forgotten));
    EXPECT_EQ(ProgressFile(folder).Load(), forgotten);
    EXPECT_TRUE(forgotten.fullscreen);
}

TEST_F(ProgressFileTest, AFileOfTheFirstFormatStillReadsAsPlayedAtFullSpeed) {
    // The text has a comment line and neither a speed nor a language, and it must still count as
    // whole.
    WriteText(File(),
              "physics-game-collection-progress 1\n# kept by the game\nmuted 0\nfullscreen 1\n"
              "best demolition-3 64\ncleared rolling-2\nend\n");
    const PlayerProgress read = ProgressFile(folder).Load();
    EXPECT_EQ(read.speed, kFullSpeed);
    EXPECT_TRUE(read.fullscreen);
    EXPECT_TRUE(read.Cleared(ScreenNamed("rolling-2")));
    EXPECT_FALSE(read.ClearedWithAssist(ScreenNamed("rolling-2")));
    EXPECT_EQ(read.BestScore(ScreenNamed("demolition-3")), 64);
    EXPECT_FALSE(read.BestWithAssist(ScreenNamed("demolition-3")));
    // A .bad file would mean that the old format had been taken for damage.
    EXPECT_FALSE(fs::exists(folder / "progress.txt.bad"));
}

// Lines that only the second format has, or that no format has; each is damage.
TEST_F(ProgressFileTest, EachLineOfTheAssistIsReadOnlyWhereItsFormatHasIt) {
    // Neither start has its end line, and the second lacks the speed its format requires, so each
    // case supplies what it wants to test.
    const std::string v1 = "physics-game-collection-progress 1\nmuted 0\nfullscreen 0\n";
    const std::string v2 = "physics-game-collection-progress 2\nmuted 0\nfullscreen 0\n";
    struct Case {
        std::string text;
        bool reads;
    };
    // The refusals cover a missing, unknown or repeated speed, a wrong or doubled mark, a trailing
    // space, a level cleared twice and a score of 1001. Under format 1, lines that format 2 would
    // accept are damage.
    const Case cases[] = {
        {v2 + "speed 50\nend\n", true},
        {v2 + "speed 75\ncleared rolling-1 assisted\nbest demolition-1 0 assisted\nend\n", true},
        {v2 + "end\n", false},                                   // the speed is missing
        {v2 + "speed 60\nend\n", false},                        // not one of the speeds
        {v2 + "speed 101\nend\n", false},
        {v2 + "speed 50\nspeed 50\nend\n", false},
        {v2 + "speed 100\ncleared rolling-1 helped\nend\n", false},
        {v2 + "speed 100\ncleared rolling-1 \nend\n", false},
        {v2 + "speed 100\ncleared rolling-1 assisted assisted\nend\n", false},
        {v2 + "speed 100\ncleared rolling-1\ncleared rolling-1 assisted\nend\n", false},
        {v2 + "speed 100\nbest demolition-1 assisted\nend\n", false},
        {v2 + "speed 100\nbest demolition-1 1001 assisted\nend\n", false},
        {v1 + "end\n", true},
        {v1 + "speed 100\nend\n", false},                       // the first format had no speed
        {v1 + "cleared rolling-1 assisted\nend\n", false},      // nor the assist's mark
        {v1 + "best demolition-1 5 assisted\nend\n", false},
    };
    for (const Case& c : cases) {
        PlayerProgress progress;
        std::string why;
        EXPECT_EQ(ParseProgress(c.text, &progress, &why) == ProgressText::Read, c.reads) << c.text << why;
        if (!c.reads) EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// A clear or a best made with the assist is kept with its mark; one at full speed
// replaces it, and is never replaced by one with the assist. The same rule holds
// for the player's own record, for a merge with another copy's, and in the file.
TEST_F(ProgressFileTest, ARecordMadeAtFullSpeedReplacesOneMadeWithTheAssistAndNeverTheOtherWay) {
    struct Offer {
        int score;
        bool assisted;
    };
    struct Case {
        // The first offer goes to an empty record and must be taken; thenBeats is what the second
        // offer has to return.
        Offer first, then;
        bool thenBeats;
        int best;
        bool bestAssisted;
    };
    const Case cases[] = {
        {{60, true}, {40, false}, true, 40, false},   // full speed beats the assist, lower or not
        {{60, false}, {90, true}, false, 60, false},  // the assist never beats full speed
        {{60, true}, {61, true}, true, 61, true},
        {{60, true}, {60, true}, false, 60, true},
        {{60, false}, {60, false}, false, 60, false},
        {{60, false}, {59, false}, false, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first.score) + (c.first.assisted ? "a " : " ") + std::to_string(c.then.score) +
                     (c.then.assisted ? "a" : ""));
        PlayerProgress one;
        ASSERT_TRUE(one.OfferScore(ScreenNamed("demolition-1"), c.first.score, c.first.assisted));
        // Copied before the second offer, so this record meets that score through TakeBestOf while
        // the other meets it through OfferScore. Both ways must end the same.
        PlayerProgress merged = one;
        EXPECT_EQ(one.OfferScore(ScreenNamed("demolition-1"), c.then.score, c.then.assisted), c.thenBeats);
        PlayerProgress other;
        other.OfferScore(ScreenNamed("demolition-1"), c.then.score, c.then.assisted);
        merged.TakeBestOf(other);
        for (const PlayerProgress* p : {&one, &merged}) {
            EXPECT_EQ(p->BestScore(ScreenNamed("demolition-1")), c.best);
            EXPECT_EQ(p->BestWithAssist(ScreenNamed("demolition-1")), c.bestAssisted);
        }
        // Replace, because the file still holds the previous case's result and Save would merge it
        // in: the 61 with the assist would lose to the 60 at full speed left by the case before.
        ASSERT_TRUE(ProgressFile(folder).Replace(one));
        EXPECT_EQ(ProgressFile(folder).Load(), one);
    }
    // Clears: with the assist first, then at full speed, and the other way.
    PlayerProgress helped;
    EXPECT_TRUE(helped.MarkCleared(ScreenNamed("rolling-2"), true));
    EXPECT_TRUE(helped.ClearedWithAssist(ScreenNamed("rolling-2")));
    // MarkCleared returns true only when the record changes, and a second clear of the same kind
    // changes nothing.
    EXPECT_FALSE(helped.MarkCleared(ScreenNamed("rolling-2"), true));
    PlayerProgress unhelped;
    EXPECT_TRUE(unhelped.MarkCleared(ScreenNamed("rolling-2"), false));
    PlayerProgress merged = helped;
    merged.TakeBestOf(unhelped);
    EXPECT_TRUE(merged.Cleared(ScreenNamed("rolling-2")));
    EXPECT_FALSE(merged.ClearedWithAssist(ScreenNamed("rolling-2")));
    // The merge is tried in the other direction too: the clear at full speed must win whichever
    // side it is on.
    unhelped.TakeBestOf(helped);
    EXPECT_FALSE(unhelped.ClearedWithAssist(ScreenNamed("rolling-2")));
    EXPECT_FALSE(unhelped.MarkCleared(ScreenNamed("rolling-2"), true));
    EXPECT_TRUE(helped.MarkCleared(ScreenNamed("rolling-2"), false)) << "a clear at full speed upgrades the record";
    EXPECT_FALSE(helped.ClearedWithAssist(ScreenNamed("rolling-2")));
}

TEST_F(ProgressFileTest, AWriteThatFailsHalfwayKeepsTheOldFileAndSaysSoOnce) {
    ProgressFile file(folder);
    ASSERT_TRUE(file.Save(RichRecord()));
    const std::string old = ReadText(File());
    for (int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        // A new object for each error, since one object reports its trouble once and then keeps
        // quiet.
        ProgressFile full(folder);
        full.Load();
        // The new text is longer than the old one, so a limit of half the old size is sure to stop
        // the write in the middle.
        ProgressFile::FailWritesAfter(static_cast<long>(old.size() / 2), error);
        PlayerProgress more = RichRecord();
        more.MarkCleared(ScreenNamed("rolling-3"));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(full.Save(more));
        more.MarkCleared(ScreenNamed("weightlessness-4"));
        // The second failure in a row must return false again but add no second message; the line
        // count below covers both saves.
        EXPECT_FALSE(full.Save(more));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(LinesOf(said), 1) << said;
        EXPECT_NE(said.find(std::strerror(error)), std::string::npos) << said;
        EXPECT_EQ(ReadText(File()), old) << "the old file is whole";
        EXPECT_TRUE(Leftovers().empty()) << "the half-written file is gone";
        // The disk has room again: the next save keeps everything.
        ProgressFile::FailWritesAfter(-1, 0);
        // The record in memory has kept both clears made while the disk was full, so one
        // successful save brings everything up to date.
        EXPECT_TRUE(full.Save(more));
        EXPECT_TRUE(ProgressFile(folder).Load().Cleared(ScreenNamed("weightlessness-4")));
        // Puts the sample back for the next error, whose check compares with the same old text.
        // Save would keep the two extra clears.
        ASSERT_TRUE(file.Replace(RichRecord()));
    }
}

// Runs `body` where a folder that denies writing really does: root may write
// anywhere, so as root it runs in a child that has given up root.
bool InReadOnlyFolder(const fs::path& folder, const std::function<bool()>& body) {
    // Everyone may read and enter the folder, but nobody may write to it. TearDown gives the
    // permission back.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() != 0) return body();
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights for cleaning up.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. An exit code of 2 means that the body did not run.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // _exit leaves at once, without running the test program's own exit work a second time in
        // the child.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or could not change its user counts as a failure, just like a body that
    // returned false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProgressFileTest, AReadOnlyFolderKeepsItsFileAndTheGamePlaysOn) {
    ASSERT_TRUE(ProgressFile(folder).Save(RichRecord()));
    const std::string old = ReadText(File());
    testing::internal::CaptureStderr();
    // The body may run in a child, where a failed EXPECT would not reach the parent's result, so
    // it sums everything up in one bool. The child's message still arrives, because it inherits
    // the redirected stderr.
    const bool asExpected = InReadOnlyFolder(folder, [&] {
        ProgressFile file(folder);
        PlayerProgress progress = file.Load();
        if (!(progress == RichRecord())) return false;  // it is read as ever
        progress.MarkCleared(ScreenNamed("rolling-1"));
        const bool first = file.Save(progress);
        progress.muted = false;
        const bool second = file.Save(progress);
        return !first && !second;
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(asExpected);
    // Two saves failed, and the player is told once.
    EXPECT_EQ(LinesOf(said), 1) << said;
    EXPECT_NE(said.find("cannot save"), std::string::npos) << said;
    EXPECT_EQ(ReadText(File()), old);
}

TEST_F(ProgressFileTest, AFileCutShortAnywhereIsKeptAsideAndTheGameStartsAfresh) {
    const std::string whole = FormatProgress(RichRecord());
    // Starts with the empty file and ends with one that lacks just its last newline. Even that one
    // is refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        WriteText(File(), cut);
        ProgressFile file(folder);
        testing::internal::CaptureStderr();
        const PlayerProgress read = file.Load();
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(read, PlayerProgress()) << "nothing is taken from a file cut short";
        ASSERT_EQ(LinesOf(said), 1) << said;
        // The bytes set aside are exactly the damaged ones, and each turn's .bad replaces the one
        // from the turn before.
        ASSERT_EQ(ReadText(folder / "progress.txt.bad"), cut);
        ASSERT_FALSE(fs::exists(File()));
        // The next change writes a good file again.
        PlayerProgress next;
        next.MarkCleared(ScreenNamed("rolling-1"));
        // The same object that met the damage must be able to save again, and nothing of the
        // damaged file may come back with it.
        ASSERT_TRUE(file.Save(next));
        ASSERT_EQ(ProgressFile(folder).Load(), next);
    }
}

TEST_F(ProgressFileTest, OlderFormatsReadAsTheyAreAndTheLanguageLineIsOneCodeOnceFromFormat3On) {
    // The two bodies differ only in the speed line, which format 3 requires. The format 2 cases
    // add it themselves, ahead of the rest, so the order of the lines does not matter.
    const std::string kept = "muted 1\nfullscreen 0\nbest demolition-1 78\n";
    const std::string kept3 = "muted 1\nfullscreen 0\nspeed 100\nbest demolition-1 78\n";
    struct Case {
        std::string text;
        bool read;
        std::string language;
    };
    // A code is two small letters, with an underscore and a region allowed after them: en and
    // pt_BR pass, while EN, e, eng and pt-BR do not. An empty or second language line is damage
    // too.
    const Case cases[] = {
        {"physics-game-collection-progress 1\n" + kept + "end\n", true, ""},
        {"physics-game-collection-progress 1\n" + kept + "language en\nend\n", false, ""},
        {"physics-game-collection-progress 2\nspeed 100\n" + kept + "end\n", true, ""},
        {"physics-game-collection-progress 2\nspeed 100\n" + kept + "language en\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "end\n", true, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language en\nend\n", true, "en"},
        {"physics-game-collection-progress 3\nlanguage pt_BR\n" + kept3 + "end\n", true, "pt_BR"},
        {"physics-game-collection-progress 3\n" + kept3 + "language EN\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language e\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language eng\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language pt-BR\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language\nend\n", false, ""},
        {"physics-game-collection-progress 3\n" + kept3 + "language en\nlanguage ja\nend\n", false, ""},
    };
    for (const Case& c : cases) {
        PlayerProgress progress;
        std::string why;
        const ProgressText read = ParseProgress(c.text, &progress, &why);
        EXPECT_EQ(read == ProgressText::Read, c.read) << c.text << why;
        if (!c.read) continue;
        EXPECT_EQ(progress.language, c.language) << c.text;
        // The score shows that the lines around the language were read as well.
        EXPECT_EQ(progress.BestScore(ScreenNamed("demolition-1")), 78) << c.text;
    }
    PlayerProgress unchosen = RichRecord();
    unchosen.language.clear();
    EXPECT_EQ(FormatProgress(unchosen).find("language"), std::string::npos) << "no choice, no line";
}

// Format 4 keeps the records of levels the game does not have (the player's own, a
// later version's) as they were read, and writes them back; what a record may be
// named, and how many there may be, is bounded.
TEST_F(ProgressFileTest, Format4KeepsRecordsOfLevelsTheGameDoesNotHaveWithinItsLimits) {
    // This start already has every line that format 4 requires, so a case below can fail only
    // through the records added to it.
    const std::string head = "physics-game-collection-progress 4\nmuted 0\nfullscreen 0\nspeed 100\n";
    const std::string others =
        "best own/towers 64 assisted\ncleared own/long-way\nbest demolition-9 12\ncleared rolling-7 assisted\n";
    PlayerProgress read;
    std::string why;
    ASSERT_EQ(ParseProgress(head + "best demolition-1 78\n" + others + "end\n", &read, &why), ProgressText::Read)
        << why;
    EXPECT_EQ(read.BestScore("own/towers"), 64);
    EXPECT_TRUE(read.BestWithAssist("own/towers"));
    EXPECT_TRUE(read.Cleared("own/long-way"));
    EXPECT_TRUE(read.ClearedWithAssist("rolling-7"));
    // Written back, every record survives a save and a load: a level taken out of the
    // folder and put back finds its mark.
    ProgressFile file(folder);
    // The save goes through the whole path of formatting, writing and reading, where a level
    // unknown to the game could easily be dropped.
    ASSERT_TRUE(file.Save(read));
    const PlayerProgress again = ProgressFile(folder).Load();
    EXPECT_EQ(again, read);
    for (const char* line : {"best own/towers 64 assisted\n", "cleared own/long-way\n", "best demolition-9 12\n"})
        EXPECT_NE(ReadText(File()).find(line), std::string::npos) << line;

    // Older formats never had such records: there they are still damage.
    std::string old = head + others + "end\n";
    // Only the number in the first line changes. The speed is already there, so the refusal comes
    // from the unknown levels.
    old.replace(old.find(" 4\n"), 3, " 3\n");
    EXPECT_EQ(ParseProgress(old, &read, &why), ProgressText::Damaged);

    const std::string tooLong(kLongestLevelName + 1, 'a');
    std::string tooMany = head;
    // The loop includes the limit itself, which makes one record more than is allowed.
    for (std::size_t i = 0; i <= kMostLevelRecords; ++i) tooMany += "cleared own/" + std::to_string(i) + "\n";
    struct Refused {
        std::string text;
        const char* said;
    };
    const Refused refused[] = {
        {head + "cleared " + tooLong + "\nend\n", "longer than"},
        {tooMany + "end\n", "level records"},
        {head + "cleared own/towers\ncleared own/towers\nend\n", "twice"},
        {head + "cleared demolition-1\nend\n", "cleared"},  // a scored level of the game's own
        {head + "best own/towers 1001\nend\n", "best score"},
    };
    for (const Refused& r : refused) {
        // Starts out filled, to show that a refused text leaves the caller's record as it was.
        PlayerProgress untouched = RichRecord();
        why.clear();
        // The text with too many records is very long, so a failure prints just its first 200
        // characters.
        EXPECT_EQ(ParseProgress(r.text, &untouched, &why), ProgressText::Damaged) << r.text.substr(0, 200);
        EXPECT_NE(why.find(r.said), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_EQ(untouched, RichRecord());
    }
    // The game itself never makes more records than it reads.
    PlayerProgress full;
    // Fills the record exactly to the limit. One more must be refused here, and the full record
    // must still read back, so writer and reader agree on the same bound.
    for (std::size_t i = 0; i < kMostLevelRecords; ++i) full.MarkClearedNamed("own/" + std::to_string(i));
    EXPECT_FALSE(full.MarkClearedNamed("own/one-more"));
    EXPECT_FALSE(full.OfferScoreNamed("own/with space", 5));
    EXPECT_EQ(ParseProgress(FormatProgress(full), &read, &why), ProgressText::Read) << why;
}

TEST_F(ProgressFileTest, AFileOfANewerVersionIsLeftAsItIs) {
    // The stars line belongs to no format read here. The version in the first line has to decide
    // before such a line is called damage.
    const std::string newer =
        "physics-game-collection-progress 5\nmuted 1\nfullscreen 0\nstars demolition-1 3\nend\n";
    WriteText(File(), newer);
    ProgressFile file(folder);
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.Load(), PlayerProgress());
    PlayerProgress changed;
    changed.MarkCleared(ScreenNamed("rolling-1"));
    EXPECT_FALSE(file.Save(changed));
    // Even Replace, which may take records away, must leave a newer version's file alone.
    EXPECT_FALSE(file.Replace(changed));
    const std::string said = testing::internal::GetCapturedStderr();
    // One line covers the load and both refused writes.
    EXPECT_EQ(LinesOf(said), 1) << said;
    EXPECT_NE(said.find("newer version"), std::string::npos) << said;
    EXPECT_EQ(ReadText(File()), newer);
    EXPECT_FALSE(fs::exists(folder / "progress.txt.bad"));
}

TEST_F(ProgressFileTest, RandomBytesAndThousandsOfDamagedCopiesNeverCrashTheReader) {
    // From a record of this format and one of the first format.
    const std::string goods[] = {FormatProgress(RichRecord()),
                                 "physics-game-collection-progress 1\nmuted 1\nfullscreen 0\nbest demolition-1 78\n"
                                 "cleared rolling-versus\nend\n"};
    std::mt19937 rng(20261215);
    int read = 0, damaged = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string& good = goods[i % 2];
        const std::vector<std::uint8_t> bytes =
            replay_fuzz::Damage(std::vector<std::uint8_t>(good.begin(), good.end()), rng);
        const std::string text(bytes.begin(), bytes.end());
        // Filled beforehand, so that the damaged branch can tell whether the reader touched it.
        PlayerProgress progress = RichRecord();
        std::string why;
        switch (ParseProgress(text, &progress, &why)) {
            case ProgressText::Read: {
                ++read;
                // Whatever was read is a record the game itself would write.
                PlayerProgress again;
                // Formatting and reading again must give an equal record; otherwise the reader
                // would have let in something the game cannot write itself.
                ASSERT_EQ(ParseProgress(FormatProgress(progress), &again, &why), ProgressText::Read) << text;
                ASSERT_EQ(again, progress);
                break;
            }
            case ProgressText::Damaged:
            case ProgressText::Newer:
                // Damage to the version number can make a text look newer, so both answers count
                // as refusals and must meet the same conditions.
                ++damaged;
                ASSERT_FALSE(why.empty());
                ASSERT_EQ(why.find('\n'), std::string::npos) << why;
                ASSERT_EQ(progress, RichRecord()) << "nothing is taken from a file turned down";
                break;
        }
    }
    // At least three in four of the 20000 copies must be refused. A lower count would mean that
    // the reader lets too much through.
    EXPECT_GT(damaged, 15000);
    EXPECT_GT(read, 0) << "some harmless changes (a comment, a setting) still read";

    // Through the file itself: a page of noise is kept aside, the game starts afresh.
    std::string noise(4096, '\0');
    // Each byte takes the low eight bits of a number, so zeros and control bytes turn up as well
    // as text.
    for (char& c : noise) c = static_cast<char>(rng());
    WriteText(File(), noise);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ProgressFile(folder).Load(), PlayerProgress());
    EXPECT_EQ(LinesOf(testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(ReadText(folder / "progress.txt.bad"), noise);
}

TEST_F(ProgressFileTest, TwoCopiesSavingAtOnceLeaveAWholeFileWithBothRecords) {
    constexpr int kSaves = 150;
    // Each copy clears its own family's levels one by one and raises its own score.
    const std::vector<int> levels[] = {ScreensOf(Family::Rolling, ScreenKind::Level),
                                       ScreensOf(Family::Weightlessness, ScreenKind::Level)};
    // The number picks the copy's levels and its score, so neither copy ever writes the other's
    // records and any that go missing were lost in a save.
    auto play = [&](int family) {
        ProgressFile file(folder);
        PlayerProgress progress = file.Load();
        const std::vector<int>& cleared = levels[family];
        const int scored = family == 0 ? ScreenNamed("demolition-1") : ScreenNamed("demolition-2");
        bool ok = true;
        for (int i = 1; i <= kSaves; ++i) {
            // Wraps round the list, so all levels are cleared as long as there are no more than
            // 150 of them.
            progress.MarkCleared(cleared[i % cleared.size()]);
            progress.OfferScore(scored, i);
            // Both copies keep switching a setting as well, so the files they write differ in more
            // than the added records.
            progress.muted = i % 2 == 0;
            // The save stands on the left so that it still runs after an earlier one has failed.
            ok = file.Save(progress) && ok;
        }
        return ok;
    };
    pid_t copies[2];
    for (int family = 0; family < 2; ++family) {
        copies[family] = fork();
        // The child leaves through _exit and never returns into the test, where it would fork
        // again and report results of its own.
        if (copies[family] == 0) _exit(play(family) ? 0 : 1);
    }
    // Meanwhile the file is read over and over: it is always whole.
    int looks = 0, whole = 0, finished = 0, succeeded = 0;
    while (finished < 2) {
        for (pid_t& copy : copies) {
            int status = 0;
            // Zero marks a copy already collected. It must not reach waitpid, where 0 means any
            // child of the process group. WNOHANG keeps the loop reading while the copies still
            // run.
            if (copy == 0 || waitpid(copy, &status, WNOHANG) != copy) continue;
            copy = 0;
            ++finished;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
        }
        const std::string text = ReadText(File());
        // A missing file also reads as empty text, so this look is left out of both counts.
        if (text.empty()) continue;  // not written yet
        ++looks;
        PlayerProgress seen;
        std::string why;
        if (ParseProgress(text, &seen, &why) == ProgressText::Read) ++whole;
        else ADD_FAILURE() << why << "\n" << text;
    }
    EXPECT_EQ(succeeded, 2) << "every save of both copies was written";
    // Each look that found text must have found a complete record, even in the middle of a save.
    EXPECT_EQ(whole, looks);
    const PlayerProgress both = ProgressFile(folder).Load();
    for (const std::vector<int>& family : levels) {
        // Each copy kept saving without being told of the other's clears, so these survive only if
        // every save merged with the file as it stood at that moment.
        for (int level : family) EXPECT_TRUE(both.Cleared(level)) << "screen " << level;
    }
    // The last offer of each copy was 150, so a lower number would mean that a later save had put
    // back an older score.
    EXPECT_EQ(both.BestScore(ScreenNamed("demolition-1")), kSaves);
    EXPECT_EQ(both.BestScore(ScreenNamed("demolition-2")), kSaves);
    EXPECT_TRUE(Leftovers().empty());
}

}  // namespace
