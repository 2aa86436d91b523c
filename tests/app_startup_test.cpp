// Start-up as the player meets it: the loading line in the window before any
// picture loads, and where the game looks for its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "app/DataFolder.h"
#include "app/GameApp.h"
#include "kit/DrawLog.h"
#include "kit/Kit.h"
#include "kit/KitTesting.h"
#include "screens/ScreenTable.h"

namespace {

namespace fs = std::filesystem;
using kit_test::DrawKind;

TEST(StartUp, TheLoadingLineIsShownInTheWindowBeforeAnyPictureLoads) {
    kit_test::SetPacing(false);
    GameApp app(MakeScreens());
    kit_test::StartDrawLog();
    ASSERT_EQ(app.OpenWindow(), 0) << KitError();
    const auto opened = kit_test::TakeDrawLog();
    EXPECT_EQ(kit_test::DecodedImageCount(), 0) << "a picture was loaded before the window showed the loading line";
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].kind, DrawKind::Text);
    EXPECT_EQ(opened[0].what, "なうろーでぃんぐ");
    EXPECT_EQ(opened[0].x1, 200);
    EXPECT_EQ(opened[0].y1, 200);
    EXPECT_EQ(opened[0].colour, 0xFFFFFF);
    EXPECT_EQ(opened[1].kind, DrawKind::Present) << kit_test::Describe(opened[1]);

    // Loading draws and shows nothing more and decodes no pixels yet; the first
    // frame clears the line away and decodes only what it draws.
    app.LoadScreens();
    EXPECT_GT(kit_test::DecodedImageCount(), 100);
    EXPECT_EQ(kit_test::PicturesInMemory(), 0);
    EXPECT_TRUE(kit_test::TakeDrawLog().empty());
    ASSERT_TRUE(app.RunFrame());
    const auto firstFrame = kit_test::TakeDrawLog();
    kit_test::StopDrawLog();
    ASSERT_FALSE(firstFrame.empty());
    EXPECT_EQ(firstFrame.front().kind, DrawKind::Clear);
    std::set<std::string> drawn;
    for (const auto& call : firstFrame) {
        if (call.kind == DrawKind::Picture) drawn.insert(call.what);
    }
    EXPECT_GT(kit_test::PicturesInMemory(), 0);
    EXPECT_LE(kit_test::PicturesInMemory(), static_cast<int>(drawn.size()));
    EXPECT_EQ(kit_test::FailedImageLoads(), 0);
    app.Finish();
}

// A scratch tree with a working folder, a build-like program folder and an
// installed layout, each given picture/ only where a case asks for it.
class DataFolderLookup : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("data_folder_" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : {"work", "prefix/bin", "prefix/share/game", "configured/share/game"})
            fs::create_directories(root / folder);
    }
    void TearDown() override { fs::remove_all(root); }
    void GivePictures(const char* folder) { fs::create_directories(root / folder / "picture"); }
    std::vector<fs::path> Candidates() const {
        return DataFolderCandidates(root / "work", root / "prefix/bin/game", "../share/game",
                                    root / "configured/share/game");
    }
    fs::path root;
};

TEST_F(DataFolderLookup, TakesTheFirstPlaceThatHoldsPictures) {
    struct Case {
        std::vector<const char*> withPictures;
        const char* expected;
    };
    const Case cases[] = {
        {{"work", "prefix/bin", "prefix/share/game", "configured/share/game"}, "work"},
        {{"prefix/bin", "prefix/share/game"}, "prefix/bin"},
        {{"prefix/share/game", "configured/share/game"}, "prefix/share/game"},
        {{"configured/share/game"}, "configured/share/game"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (const char* folder : c.withPictures) GivePictures(folder);
        const auto found = FindDataFolder(Candidates());
        ASSERT_TRUE(found.has_value()) << "expected " << c.expected;
        EXPECT_EQ(*found, (root / c.expected).lexically_normal());
    }
}

TEST_F(DataFolderLookup, NoPicturesAnywhereNamesEveryPlaceOnce) {
    // A folder holding sound/ only, or a file named picture, is not the game's.
    fs::create_directories(root / "work" / "sound");
    std::ofstream(root / "prefix/bin/picture") << "not a folder";
    const auto candidates = Candidates();
    EXPECT_FALSE(FindDataFolder(candidates).has_value());
    const std::string message = DataFolderMissingMessage(candidates);
    for (const char* folder : {"work", "prefix/bin", "prefix/share/game", "configured/share/game"}) {
        const std::string place = (root / folder).lexically_normal().string();
        size_t seen = 0;
        for (size_t at = message.find(place); at != std::string::npos; at = message.find(place, at + 1)) ++seen;
        EXPECT_EQ(seen, 1u) << place << " in: " << message;
    }
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(DataFolderCandidates, RepeatsAndMissingPlacesAreLeftOut) {
    // Started from its own folder (the configured one, written with a slash), then
    // with no /proc and nothing configured.
    EXPECT_EQ(DataFolderCandidates("/opt/g", "/opt/g/game", "../share/g", "/opt/g/"),
              (std::vector<fs::path>{"/opt/g", "/opt/share/g"}));
    EXPECT_EQ(DataFolderCandidates("/w", "", "../share/g", ""), (std::vector<fs::path>{"/w"}));
}

}  // namespace
