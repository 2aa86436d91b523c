// A stranger's scene file never hurts the game: each kind of bad file is turned
// down with one line naming what is wrong, values at a limit are taken and one
// past it refused, and a refused file leaves the scene as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "games/freespace/SceneFile.h"
#include "tests/support/SandboxFixture.h"

#ifndef GAME_SOURCE_DIR
// Used when the build passes no source folder: the scene path is then relative, so the tests have
// to run from the folder that holds tests/.
#define GAME_SOURCE_DIR "."
#endif

namespace {

// The file is read in binary, so the reader under test gets its text byte for byte. The cases
// below edit this text by exact match, spacing included, so reformatting the scene file breaks
// them.
std::string Good() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/scenes/v1-car-and-yoyo.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The good file with `from` replaced by `to` (once; the test fails if `from` is not there).
std::string With(const std::string& from, const std::string& to) {
    std::string text = Good();
    // Only the first match is edited, so the order of bodies in the file decides which one goes
    // bad: the first "kind":"ball" belongs to the second body, hence "body 2" in the expected
    // lines.
    const std::size_t at = text.find(from);
    // EXPECT rather than ASSERT, because ASSERT can only return from a void function. The check on
    // the next line then keeps replace from throwing on npos, and the text comes back unedited.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A file of `count` small balls, ids 0 .. count - 1.
std::string Balls(int count, int nextId) {
    std::string text = Good();
    std::string bodies;
    // Twenty balls to a row, 40 pixels apart both ways, which is one diameter, so neighbours touch
    // without overlapping. Ball 25 lands at x 20 + 5 * 40 = 220, y 100 + 1 * 40 = 140.
    for (int i = 0; i < count; ++i) {
        bodies += std::string(i ? "," : "") + "{\"id\":" + std::to_string(i) +
                  ",\"kind\":\"ball\",\"radius\":20,\"place\":[" + std::to_string(20 + (i % 20) * 40) + "," +
                  std::to_string(100 + (i / 20) * 40) +
                  "],\"density\":0.8,\"friction\":0.6,\"restitution\":0.3,\"picture\":\"small-ball\"}";
    }
    // Swaps the whole body list, up to the "hinges" key, and leaves the rest of the good file in
    // place. What follows mends the parts that still refer to the old bodies.
    text.replace(text.find("\"bodies\": ["), text.find("\"hinges\"") - text.find("\"bodies\": ["),
                 "\"bodies\": [" + bodies + "],\n  ");
    // 11 is the length of "nextId": 5 with its quotes, and 9 below that of "yoyo": 4; both change
    // if the file's numbers gain a digit.
    text.replace(text.find("\"nextId\": 5"), 11, "\"nextId\": " + std::to_string(nextId));
    // Id 4 is now one of the plain balls, so the yo-yo is set to an id that no body has.
    text.replace(text.find("\"yoyo\": 4"), 9, "\"yoyo\": -1");
    // Cuts from the first hinge to the bracket closing the list, leaving it empty: the old hinges
    // would join balls.
    text.replace(text.find("{\"a\":3,\"b\":2"), text.find("]\n}") - text.find("{\"a\":3,\"b\":2"), "");
    return text;
}

struct BadFile {
    const char* name;
    // A function, so that each text is built inside the running test and a failed search in With
    // is reported under the case's name.
    std::function<std::string()> text;
    const char* says;  // part of the one line; nullptr: the file is taken
};

// Messages count bodies from 1 while ids start at 0, so "body 5" has id 4. In "one body past it"
// the last ball's id 140 also equals the counter, yet the body count is what must be reported. The
// "too large" case adds only spaces, which JSON allows, so size is its one fault.
const BadFile kFiles[] = {
    {"the good file", [] { return Good(); }, nullptr},
    {"damaged JSON", [] { return Good().substr(0, 300); }, "damaged: not readable as JSON"},
    {"NaN", [] { return With("[230,400]", "[NaN,400]"); }, "damaged: not readable as JSON"},
    {"infinity", [] { return With("[230,400]", "[1e999,400]"); }, "damaged: not readable as JSON"},
    {"not a scene", [] { return std::string("{\"bodies\": []}"); }, "not a scene of this game"},
    {"a list, not a scene", [] { return std::string("[1, 2]"); }, "not a scene of this game"},
    {"a newer version", [] { return With("\"version\": 1", "\"version\": 2"); },
     "made by a newer version of the game (scene version 2; this one reads up to 1)"},
    {"an unknown kind", [] { return With("\"kind\":\"ball\"", "\"kind\":\"triangle\""); },
     "body 2: its kind \"triangle\" is not one this game has"},
    {"a missing field", [] { return With("\"radius\":30,", ""); }, "body 2: \"radius\" is missing"},
    {"a field of the wrong type", [] { return With("\"radius\":30", "\"radius\":\"big\""); },
     "body 2: \"radius\" must be a whole number"},
    {"an unknown picture", [] { return With("\"picture\":\"wheel\"", "\"picture\":\"../../etc/passwd\""); },
     "body 2: \"picture\" names something this game does not have"},
    {"an unknown action", [] { return With("\"action\": \"yoyo\"", "\"action\": \"fly\""); },
     "\"action\" names something"},
    {"box side at its limit", [] { return With("[200,40]", "[2000,40]"); }, nullptr},
    {"box side past it", [] { return With("[200,40]", "[2001,40]"); },
     "body 4: \"size\" must be between 2 and 2000"},
    {"radius past its limit", [] { return With("\"radius\":40", "\"radius\":1001"); }, "\"radius\" must be between 1 and 1000"},
    {"place at its limit", [] { return With("[600,300]", "[4000,-4000]"); }, nullptr},
    {"place past it", [] { return With("[600,300]", "[4000.5,300]"); }, "body 5: \"place\" must be between -4000 and 4000"},
    {"speed at its limit", [] { return With("\"velocity\":[0,0]", "\"velocity\":[36000,-36000]"); }, nullptr},
    {"speed past it", [] { return With("\"velocity\":[0,0]", "\"velocity\":[36001,0]"); }, "\"velocity\" must be between"},
    {"spin past its limit", [] { return With("\"spin\":0", "\"spin\":5401"); }, "\"spin\" must be between"},
    {"no density", [] { return With("\"density\":2,", "\"density\":0,"); }, "body 5: a moving body's \"density\" must be above 0"},
    {"restitution past 1", [] { return With("\"restitution\":0.4", "\"restitution\":1.01"); }, "\"restitution\" must be between 0 and 1"},
    {"gravity past its limit", [] { return With("[0, 9]", "[0, 101]"); }, "\"gravity\" must be between -100 and 100"},
    {"an id at the counter", [] { return With("\"nextId\": 5", "\"nextId\": 4"); }, "body 5: its id 4 is not below \"nextId\""},
    {"two bodies with one id", [] { return With("{\"id\":2,", "{\"id\":1,"); }, "body 3: another body has the id 1"},
    {"a hinge to nothing", [] { return With("{\"a\":3,\"b\":2", "{\"a\":3,\"b\":9"); }, "hinge 1: joins a body that the scene does not have"},
    {"a string on the floor", [] { return With("\"string\": null", "\"string\": {\"body\":0,\"target\":[1,1],\"maxForce\":5}"); },
     "the string: holds a body that the scene does not have, or a fixed one"},
    {"bodies up to the id ceiling", [] { return Balls(Sandbox::kIdCeiling, Sandbox::kIdCeiling); }, nullptr},
    {"one body past it", [] { return Balls(Sandbox::kIdCeiling + 1, Sandbox::kIdCeiling); }, "more bodies than the sandbox holds (141; at most 140)"},
    {"a counter past the ceiling", [] { return With("\"nextId\": 5", "\"nextId\": 141"); }, "\"nextId\" must be between 0 and 140"},
    {"too large", [] { return Good() + std::string(scene_file::kMaxBytes, ' '); }, "too large to be a scene (over 1024 KB)"},
};

}  // namespace

TEST(SceneFile, EachKindOfBadFileIsRefusedInOneLine) {
    for (const BadFile& file : kFiles) {
        SCOPED_TRACE(file.name);
        // Fresh for each case, so a message left by the previous file cannot satisfy this one.
        std::string why;
        const auto scene = scene_file::Read(file.text(), Sandbox::SceneNames(), &why);
        if (!file.says) {
            EXPECT_TRUE(scene) << why;
            continue;
        }
        // EXPECT keeps the loop going, so one wrong case does not hide those after it.
        EXPECT_FALSE(scene);
        EXPECT_NE(why.find(file.says), std::string::npos) << "said: " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// A refused file changes nothing: the same bodies in the same places, the same
// counter and gravity; the game says why on the screen.
TEST(SceneFile, ARefusedFileLeavesTheSceneAsItWas) {
    SandboxFixture f;
    f.Select(Sandbox::CAR);
    f.LeftClick(450, 300);
    // The car has moved on from where it was placed by the time the scene is noted.
    f.h.Frames(30);
    const SceneState before = f.h.World().TakeScene();
    const int nextId = f.sandbox.nextBodyId;
    std::string error;
    // The slot takes the text without judging it, so the refusal comes only when L reads it back.
    ASSERT_TRUE(f.h.App().Scenes().Write(1, With("\"version\": 1", "\"version\": 7"), &error)) << error;
    f.h.Tap(KEY_L);
    EXPECT_EQ(f.sandbox.notice, "スロット1は読み込めません: made by a newer version of the game "
                                "(scene version 7; this one reads up to 1)");
    // The refused text holds five bodies and a counter of 5, against four and 4 here (the floor
    // and the car's three parts), so a load that went through would show in both.
    EXPECT_EQ(f.sandbox.nextBodyId, nextId);
    // Counts are compared rather than whole scenes, because the key tap itself steps the world.
    EXPECT_EQ(f.h.World().TakeScene().bodies.size(), before.bodies.size());
    EXPECT_EQ(f.h.World().JointCount(), 2);
}
