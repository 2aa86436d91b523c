// The picture and sound generator, run again beside the build's own output:
// the same source must give the same bytes (no time stamps, no seeds from the clock).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AssetsGenerator, RunningItAgainGivesIdenticalFiles) {
    const fs::path generator = fs::current_path() / "tools" / "make_assets";
    ASSERT_TRUE(fs::exists(generator)) << "run the tests from the build folder (" << generator << " not found)";
    const fs::path again = fs::temp_directory_path() / ("assets_again_" + std::to_string(::getpid()));
    fs::remove_all(again);
    ASSERT_EQ(std::system((generator.string() + " " + again.string()).c_str()), 0);

    int compared = 0;
    for (const char* folder : {"picture", "sound"}) {
        for (const auto& entry : fs::recursive_directory_iterator(again / folder)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), again);
            ASSERT_TRUE(fs::exists(relative)) << relative << " is made by the generator but missing from the build";
            EXPECT_TRUE(Contents(entry.path()) == Contents(relative)) << relative << " differs between two runs";
            ++compared;
        }
    }
    // Pictures, the level-selects' marks, the touch buttons, sounds, and the 14 pictures
    // whose words come out differently in English (the menu buttons' 8 lower pieces, the
    // menu's background, the opening's board, three title boards and the steel crate).
    EXPECT_EQ(compared, 113 + 3 + 24 + 14 + 14);
    fs::remove_all(again);
}
