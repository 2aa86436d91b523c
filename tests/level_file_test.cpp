// The level file reader: the worked examples of docs/levels.md load as written,
// every shipped level loads, and a damaged or hostile file is refused with one line
// that says what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "games/shared/LevelFile.h"
#include "screens/LevelFamilies.h"
#include "screens/ScreenTable.h"
#include "tests/support/FileText.h"

#ifndef GAME_SOURCE_DIR
// Used when the build does not name the source folder. The shipped levels are then looked for
// below the working directory, so the tests must be run from the source root.
#define GAME_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

// Reads against the game's real families, so the pictures, roles and behaviours in these tests
// must be ones those families have. A refusal is an empty optional, with the reason left in why.
std::optional<level_file::Level> ReadText(const std::string& text, std::string* why) {
    return level_file::Read(text, LevelFamilies(), why);
}

// A small rolling level every damaged case below starts from.
const std::string kGood = R"({
  "format": "physics-game-collection level", "version": 1, "family": "rolling", "name": "small",
  "bodies": [
    {"kind": "box", "static": true, "size": [600, 60], "place": [450, 480], "friction": 0.3, "restitution": 0.5, "picture": "l1-platform"},
    {"kind": "ball", "radius": 30, "place": [300, 420], "density": 8, "friction": 0.8, "restitution": 0.3, "picture": "player", "role": "player"},
    {"kind": "ball", "radius": 30, "place": [700, 420], "density": 1, "friction": 0.8, "restitution": 0.3, "picture": "rival", "role": "rival"}
  ]
})";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(LevelFile, TheWorkedExamplesLoadAsTheDocsDescribeThem) {
    struct Example {
        const char* file;
        const char* family;
        const char* behaviour;
        std::size_t bodies;
    };
    const Example examples[] = {
        {"demolition-example.level.json", "demolition", "", 9},
        {"rolling-example.level.json", "rolling", "", 3},
        {"weightlessness-example.level.json", "weightlessness", "pulls", 5},
    };
    for (const Example& e : examples) {
        std::string why;
        const auto level = ReadText(LevelExample(e.file), &why);
        ASSERT_TRUE(level) << e.file << ": " << why;
        EXPECT_STREQ(level->family->name, e.family) << e.file;
        // A level that names no behaviour still points at one, whose name is empty, so the pointer
        // is followed without a check in all three examples.
        EXPECT_STREQ(level->behaviour->name, e.behaviour) << e.file;
        EXPECT_EQ(level->bodies.size(), e.bodies) << e.file;
    }
}

TEST(LevelFile, EveryShippedLevelLoadsWithItsFamilyAndName) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "data" / "levels")) {
        std::string why;
        const auto level = ReadText(Slurp(entry.path()), &why);
        ASSERT_TRUE(level) << entry.path() << ": " << why;
        const std::string file = entry.path().filename().string();
        // The name inside the file and the name on disk must agree, so renaming a level means
        // changing both.
        EXPECT_EQ(file, level->name + level_file::kEnding);
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the file name begins with the family's name.
        EXPECT_EQ(file.rfind(level->family->name, 0), 0u) << file << " is a " << level->family->name << " level";
        ++count;
    }
    // Each is a level screen of the table, and each level screen has its file.
    std::size_t levelScreens = 0;
    for (const ScreenRow& row : ScreenTable()) levelScreens += row.kind == ScreenKind::Level ? 1 : 0;
    // Compares counts only, after the loop has checked each file. A level added without its row in
    // the screen table fails here, and so does a row whose file is gone.
    EXPECT_EQ(count, levelScreens);
}

// Numbers must come back as the very floats the game had: a figure too few would
// change the world the level builds.
TEST(LevelFile, MaterialsReadBackAsTheSameFloats) {
    // Both edits land in body 1, the platform, which comes first in the text: its friction becomes
    // 0.02, and an angle is added behind its place.
    const std::string text = Replaced(kGood, "\"friction\": 0.3,", "\"friction\": 0.02,");
    const std::string turned = Replaced(text, "\"place\": [450, 480],", "\"place\": [450, 480], \"angle\": 0.1,");
    std::string why;
    const auto level = ReadText(turned, &why);
    ASSERT_TRUE(level) << why;
    // Compared exactly and with the f suffix on purpose. 0.02 has no exact binary form, so the
    // float differs from the double 0.02, and comparing against the double would fail even for a
    // perfect reading.
    EXPECT_EQ(level->bodies[0].record.friction, 0.02f);
    EXPECT_EQ(level->bodies[0].record.angleDeg, 0.1f);
    EXPECT_EQ(level->bodies[1].record.restitution, 0.3f);
}

// Most cases make one change to the level that loads, so the reason given can be tied to that
// change. The expected text is a fragment of the message, which leaves the rest of the wording
// free. Bodies are counted from 1 in messages but from 0 in the vector: "body 1" is bodies[0].
TEST(LevelFile, DamagedFilesAreRefusedWithOneLineSayingWhy) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Several values sit just past their limit: a size of 2001 against 2000, a place of 4001
    // against 4000, a turn of 361 against 360. The angle 1e999 overflows a double and is refused
    // by the JSON reading, before any range check. The static player also loses its density, which
    // only moving bodies need, so its role is the one thing left to object to. The file of blanks
    // is no JSON either; that it is called too large shows that the size is checked first.
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "not readable as JSON"},
        {"a scene, not a level", Replaced(kGood, "physics-game-collection level", "physics-game-collection scene"),
         "not a level of this game"},
        {"a newer version", Replaced(kGood, "\"version\": 1", "\"version\": 2"), "newer version of the game (level version 2"},
        {"no family", Replaced(kGood, "\"family\": \"rolling\",", ""), "\"family\" is missing"},
        {"an unknown family", Replaced(kGood, "\"rolling\"", "\"golf\""), "\"family\" is not one of this game's (\"golf\""},
        {"an unknown behaviour", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"behaviour\": \"fly\","),
         "\"behaviour\" is not one the rolling levels have (\"fly\"; they have \"rod\", \"seesaw\", \"versus\")"},
        {"notes that are not texts", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"notes\": [\"a\", 2],"),
         "\"notes\" must be a list of texts"},
        {"no name", Replaced(kGood, "\"name\": \"small\",", ""), "\"name\" is missing"},
        {"an empty title", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"title\": \"\","),
         "\"title\" must be text in quotes, 1 to 24 characters"},
        {"a title of 25 characters", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"title\": \"ああああああああああああああああああああああああア\","),
         "\"title\" must be text in quotes, 1 to 24 characters"},
        {"a title of two lines", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"title\": \"a\\nb\","),
         "on one line"},
        {"a title that is a number", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"title\": 5,"),
         "\"title\" must be text in quotes"},
        {"no bodies", Replaced(kGood, "\"bodies\"", "\"bods\""), "\"bodies\" is missing or not a list"},
        {"an unknown kind", Replaced(kGood, "\"kind\": \"box\"", "\"kind\": \"triangle\""),
         "body 1: its kind \"triangle\" is not one this game has"},
        {"a box with a radius", Replaced(kGood, "\"size\": [600, 60]", "\"radius\": 60"), "body 1: a box has a \"size\""},
        {"a box too long", Replaced(kGood, "[600, 60]", "[2001, 60]"), "body 1: \"size\" must be between 2 and 2000"},
        {"a place far off", Replaced(kGood, "[450, 480]", "[450, 4001]"), "body 1: \"place\" must be between -4000 and 4000"},
        {"a place between pixels", Replaced(kGood, "[450, 480]", "[450.5, 480]"), "body 1: \"place\" must be a whole number"},
        {"an endless angle", Replaced(kGood, "\"place\": [450, 480],", "\"place\": [450, 480], \"angle\": 1e999,"),
         "not readable as JSON"},
        {"NaN", Replaced(kGood, "\"friction\": 0.3", "\"friction\": NaN"), "not readable as JSON"},
        {"a restitution over 1", Replaced(kGood, "\"restitution\": 0.5", "\"restitution\": 1.5"),
         "body 1: \"restitution\" must be between 0 and 1 (it is 1.5)"},
        {"a friction as text", Replaced(kGood, "\"friction\": 0.3", "\"friction\": \"0.3\""), "body 1: \"friction\" must be a number"},
        {"a moving body without density", Replaced(kGood, "\"density\": 8, ", ""), "body 2: \"density\" is missing"},
        {"a moving body of density 0", Replaced(kGood, "\"density\": 8", "\"density\": 0"), "body 2: a moving body's \"density\" must be above 0"},
        {"an unknown picture", Replaced(kGood, "\"l1-platform\"", "\"s1-base\""),
         "body 1: \"picture\" names a picture the rolling levels do not have: \"s1-base\""},
        {"an unknown role", Replaced(kGood, "\"role\": \"rival\"", "\"role\": \"ball\""), "body 3: \"role\" is not one the rolling levels have"},
        {"a static player", Replaced(kGood, "\"radius\": 30, \"place\": [300, 420], \"density\": 8,", "\"static\": true, \"radius\": 30, \"place\": [300, 420],"),
         "body 2: a static body cannot be the \"player\""},
        {"two players", Replaced(kGood, "\"role\": \"rival\"", "\"role\": \"player\""), "more than one body is the \"player\""},
        {"no rival", Replaced(kGood, ", \"role\": \"rival\"", ""), "a rolling level needs a body with \"role\": \"rival\""},
        {"a rod without a dummy", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"behaviour\": \"rod\","),
         "the behaviour \"rod\" needs a body with \"role\": \"dummy\""},
        {"a score in a rolling level", Replaced(kGood, "\"name\": \"small\",", "\"name\": \"small\", \"scoreFrozen\": true,"),
         "\"scoreFrozen\": the rolling levels have no score"},
        {"a pull in a rolling level", Replaced(kGood, "\"picture\": \"l1-platform\"", "\"picture\": \"l1-platform\", \"pull\": 5"),
         "body 1: \"pull\": the rolling levels have no pulls"},
        {"a turn past a whole turn", Replaced(kGood, "\"picture\": \"l1-platform\"", "\"picture\": \"l1-platform\", \"turn\": 361"),
         "body 1: \"turn\" must be between 0 and 360"},
        {"a pushed static body", Replaced(kGood, "\"picture\": \"l1-platform\"", "\"picture\": \"l1-platform\", \"push\": [1, 0]"),
         "body 1: a static body cannot be pushed or turned"},
        {"a body that is not an object", Replaced(kGood, "\"bodies\": [", "\"bodies\": [7,"), "body 1: must be an object"},
        {"too large", std::string(level_file::kMaxBytes + 1, ' '), "too large to be a level (over 1024 KB)"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message from the case before cannot satisfy the search
        // below.
        std::string why;
        EXPECT_FALSE(ReadText(c.text, &why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": said \"" << why << "\"";
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.what << ": more than one line: " << why;
    }
}

TEST(LevelFile, AsManyBodiesAsTheSandboxHoldsLoadAndOneMoreIsRefused) {
    // The good level's three bodies, then plain blocks up to the count.
    auto withBodies = [](int count) {
        std::string blocks;
        // Starts at 3 because the good level already has three bodies: a count of 140 adds 137
        // blocks, placed from x = 103 to x = 239. No block has a role, so the level keeps its one
        // player and one rival.
        for (int i = 3; i < count; ++i)
            blocks += ",\n    {\"kind\": \"box\", \"size\": [20, 20], \"place\": [" + std::to_string(100 + i) +
                      ", 100], \"density\": 1, \"friction\": 0.5, \"restitution\": 0.1, \"picture\": \"l2-block\"}";
        // Each block brings its own leading comma, so the blocks can follow the last body directly
        // and the list stays valid JSON. With a count of 3 the text would be unchanged.
        return Replaced(kGood, "\"role\": \"rival\"}", "\"role\": \"rival\"}" + blocks);
    };
    std::string why;
    const auto full = ReadText(withBodies(140), &why);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(full->bodies.size(), 140u);
    EXPECT_FALSE(ReadText(withBodies(141), &why));
    // The whole message is compared here, so it must give both the number found and the limit.
    // Changing the limit means changing this text and the two counts above.
    EXPECT_EQ(why, "more bodies than a level holds (141; at most 140)");
}

TEST(LevelFile, AFileThatCannotBeOpenedSaysSoWithItsPath) {
    std::string why;
    // Load puts the word level and the path in front of the reason, which Read cannot do as it
    // only sees text. The words after the last colon are the system's own for a missing file. The
    // folder is missing too, so nothing in the working directory can make this succeed.
    EXPECT_FALSE(level_file::Load("no-such-folder/gone.level.json", LevelFamilies(), &why));
    EXPECT_EQ(why, "level no-such-folder/gone.level.json: cannot open it: No such file or directory");
}

}  // namespace
