// The blind: step i shows the top i rows of every band of the new picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/GameHarness.h"
#include "tests/support/WavFixture.h"

namespace {

constexpr std::uint32_t kOld = 0xFF0000;  // the captured screen: red
constexpr std::uint32_t kNew = 0x0000FF;  // the picture revealed: blue

struct BlindProbe {
    int failures = 0;
    int steps = 0;
};

void CheckRowsAfterStep(int step, void* context) {
    auto* probe = static_cast<BlindProbe*>(context);
    ++probe->steps;
    for (int band = 0; band < 20; band += 3) {
        for (int row = 0; row < 30; ++row) {
            const int y = band * 30 + row;
            const std::uint32_t want = row < step ? kNew : kOld;
            const std::uint32_t got = kit_test::ReadScreenPixel(450, y) & 0xFFFFFF;
            if (got != want && probe->failures++ < 5) {
                ADD_FAILURE() << "step " << step << " row " << y << ": got " << std::hex << got
                              << " want " << want;
            }
        }
    }
}

TEST(TransitionTest, BlindRevealsIRowsPerBandAtStepI) {
    GameHarness h;
    const auto dir = std::filesystem::temp_directory_path() / "blind_test";
    const std::string blue = WriteSolidBmp(dir / "blue.bmp", 900, 600, 0, 0, 255);

    SetClearColor(255, 0, 0);
    ClearScreen();
    const int captured = MakeScreenImage();
    ASSERT_EQ(CaptureScreenToImage(0, 0, 900, 600, captured), 0);

    LateralBlind& blind = h.App().Transition();
    EXPECT_EQ(blind.StepCount(), 30);
    EXPECT_EQ(blind.StepCount(), 30);
    BlindProbe probe;
    blind.SetStepObserver(&CheckRowsAfterStep, &probe);
    blind.SetImages(captured, blue.c_str());
    blind.Run();
    blind.SetStepObserver(nullptr, nullptr);
    EXPECT_EQ(probe.steps, 30);
    // When it returns, the last row of every band still shows the old screen.
    EXPECT_EQ(kit_test::ReadScreenPixel(450, 29) & 0xFFFFFF, kOld);
    EXPECT_EQ(kit_test::ReadScreenPixel(450, 599) & 0xFFFFFF, kOld);
    EXPECT_EQ(kit_test::ReadScreenPixel(450, 28) & 0xFFFFFF, kNew);
    // Drawing is unrestricted again afterwards.
    ClearScreen();
    EXPECT_EQ(kit_test::ReadScreenPixel(450, 29) & 0xFFFFFF, kOld);
}

TEST(TransitionTest, MissingPictureStillRunsAndRepeatedUseKeepsHandlesBounded) {
    GameHarness h;
    LateralBlind& blind = h.App().Transition();
    const int captured = MakeScreenImage();
    blind.SetImages(captured, "picture\\no such folder\\none.bmp");
    blind.Run();  // draws the old screen only; must not crash
    const int handles = kit_test::LiveImageHandles();
    for (int i = 0; i < 50; ++i) blind.SetImages(captured, "picture\\menu\\menu_back.bmp");
    EXPECT_LE(kit_test::LiveImageHandles(), handles + 1);
}

}  // namespace
