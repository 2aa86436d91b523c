// A family's levels are the level files its folder holds, in the order of their
// names: a new level is a new file. These tests build small folders of copies of
// the worked examples and read them as the screen table does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelKeys.h"
#include "screens/LevelFamilies.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;

namespace {

std::string Example(const char* family) { return LevelExample(std::string(family) + "-example.level.json"); }

// The example of `family` renamed to `name`, as the file <name>.level.json.
void PutLevel(const fs::path& folder, const char* family, const std::string& name) {
    std::string text = Example(family);
    const std::size_t at = text.find("\"name\": \"");
    const std::size_t from = at + 9, to = text.find('"', from);
    text.replace(from, to - from, name);
    std::ofstream(folder / (name + ".level.json")) << text;
}

class LevelList : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("level-list-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    ShippedLevels List() const { return ListShippedLevels(folder.string()); }

    fs::path folder;
};

TEST(LevelNames, NumbersInANameCountByTheirValue) {
    const struct {
        const char* a;
        const char* b;
        bool before;
    } cases[] = {
        {"demolition-2", "demolition-10", true},
        {"demolition-10", "demolition-2", false},
        {"rolling-3", "rolling-versus", true},  // a digit comes before a letter
        {"rolling-versus", "rolling-3", false},
        {"a-1", "a-1", false},
        {"a-01", "a-1", true},  // the same value: by the text, so that the order is total
        {"a-1", "a-01", false},
        {"a", "a-1", true},
        {"b-1", "a-9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(LevelNameBefore(c.a, c.b), c.before);
    }
}

TEST_F(LevelList, EachFamilysFilesInTheOrderOfTheirNames) {
    for (const char* name : {"demolition-10", "demolition-2", "demolition-1"}) PutLevel(folder, "demolition", name);
    PutLevel(folder, "rolling", "rolling-versus");
    PutLevel(folder, "rolling", "rolling-1");
    PutLevel(folder, "weightlessness", "weightlessness-1");
    std::ofstream(folder / "notes.txt") << "not a level";
    const ShippedLevels levels = List();
    EXPECT_EQ(levels.problem, "");
    EXPECT_EQ(levels.demolition, (std::vector<std::string>{"demolition-1", "demolition-2", "demolition-10"}));
    EXPECT_EQ(levels.rolling, (std::vector<std::string>{"rolling-1", "rolling-versus"}));
    EXPECT_EQ(levels.weightlessness, (std::vector<std::string>{"weightlessness-1"}));
}

// A family may have as many levels as there are level keys; a file past them is left out.
TEST_F(LevelList, AFamilyHasAtMostAsManyLevelsAsThereAreLevelKeys) {
    for (std::size_t i = 1; i <= kMostLevels + 1; ++i) PutLevel(folder, "rolling", "rolling-" + std::to_string(i));
    const ShippedLevels levels = List();
    ASSERT_EQ(levels.rolling.size(), kMostLevels);
    EXPECT_EQ(levels.rolling.back(), "rolling-" + std::to_string(kMostLevels));
    EXPECT_EQ(levels.problem, "");
}

// A damaged file, or one whose name is not its file's, is a problem named in one line;
// the others are still listed.
TEST_F(LevelList, AFileThatCannotBePlayedIsNamedInOneLine) {
    PutLevel(folder, "demolition", "demolition-1");
    PutLevel(folder, "demolition", "demolition-2");
    std::ofstream(folder / "demolition-3.level.json") << Example("demolition").substr(0, 120);
    const ShippedLevels damaged = List();
    EXPECT_EQ(damaged.demolition, (std::vector<std::string>{"demolition-1", "demolition-2"}));
    EXPECT_NE(damaged.problem.find("demolition-3.level.json"), std::string::npos) << damaged.problem;
    EXPECT_EQ(damaged.problem.find('\n'), std::string::npos) << damaged.problem;

    fs::remove(folder / "demolition-3.level.json");
    PutLevel(folder, "demolition", "demolition-3");
    fs::rename(folder / "demolition-3.level.json", folder / "demolition-4.level.json");
    const ShippedLevels misnamed = List();
    EXPECT_EQ(misnamed.demolition, (std::vector<std::string>{"demolition-1", "demolition-2"}));
    EXPECT_NE(misnamed.problem.find("not the file's name"), std::string::npos) << misnamed.problem;
}

TEST_F(LevelList, AFolderThatIsNotThereIsAProblem) {
    const ShippedLevels levels = ListShippedLevels((folder / "missing").string());
    EXPECT_TRUE(levels.demolition.empty() && levels.rolling.empty() && levels.weightlessness.empty());
    EXPECT_NE(levels.problem.find("cannot list the folder"), std::string::npos) << levels.problem;
}

}  // namespace
