// Screenshots of all 21 screens, each drawn twice from the same seeded play: once
// with pictures turned by SDL's software renderer at every draw, once with the
// kit's kept turns. Saves both (NN-sdl.bmp, NN-kit.bmp) and a picture of where they
// differ (NN-diff.bmp: differing pixels red, those no one-pixel shift explains
// yellow), and prints the counts. Run it from the build folder:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./shots OUT [frames]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "games/freespace/FreeSpase.h"
#include "tools/driver/PlayDriver.h"
#include "tools/shots/ScreenCompare.h"

namespace {

constexpr int kTolerance = 12;

// Brings a screen to a moment with something turned on it.
void Play(PlayDriver& d, int formId, int frames) {
    d.GoTo(formId);
    if (formId >= FORM_BREAKER_LEVEL1 && formId <= FORM_BREAKER_LEVEL4) {
        const int wreckingBall[] = {72, 49, 67, 19};
        d.Frames(90);
        const PixelPoint ball = d.World().GetBodyPosition(wreckingBall[formId - FORM_BREAKER_LEVEL1]);
        d.Click(ball.x - 190, ball.y - 30);
    } else if (formId == FORM_FREE_SPACE) {
        d.Frames(2);
        d.Tap(KEY_SPACE);
        for (int i = 0; i < 137; ++i) d.Click(60 + (i * 53) % 780, 60 + (i * 31) % 300, MOUSE_LEFT, 1);
    }
    d.Frames(frames);
}

std::vector<std::uint32_t> Shot(int formId, int frames, bool keptTurns, const std::string& file) {
    kit_test::SetCpuDrawing(keptTurns);
    PlayDriver driver(7);
    if (!driver.Started()) {
        std::fprintf(stderr, "shots: cannot start: %s\n", KitError());
        std::exit(1);
    }
    kit_test::SetCpuDrawing(keptTurns);
    Play(driver, formId, frames);
    kit_test::SaveScreen(file);
    return kit_test::ReadScreen();
}

// A 24-bit BMP, rows from the bottom.
void WriteBmp(const std::string& file, const std::vector<std::uint32_t>& pixels, int width, int height) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bytes(54 + static_cast<std::size_t>(rowBytes) * height, 0);
    auto put = [&bytes](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B', bytes[1] = 'M';
    put(2, static_cast<std::uint32_t>(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(54 + static_cast<std::size_t>(height - 1 - y) * rowBytes + x * 3, pixels[y * width + x], 3);
        }
    }
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shots OUT_FOLDER [frames]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    std::filesystem::create_directories(folder);
    int unexplainedScreens = 0;
    for (int formId = FORM_OPENING_DEMO; formId <= FORM_FREE_SPACE; ++formId) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d", formId);
        const std::string base = folder + "/" + name;
        const std::vector<std::uint32_t> bySdl = Shot(formId, frames, false, base + "-sdl.bmp");
        const std::vector<std::uint32_t> byKit = Shot(formId, frames, true, base + "-kit.bmp");
        if (bySdl.size() != byKit.size() || bySdl.empty()) {
            std::fprintf(stderr, "shots: screen %d could not be read\n", formId);
            return 1;
        }
        const screen_compare::Differences d = screen_compare::Compare(bySdl, byKit, kScreenWidth, kScreenHeight, kTolerance);
        std::vector<std::uint32_t> diff(bySdl.size());
        for (std::size_t i = 0; i < diff.size(); ++i) diff[i] = (bySdl[i] >> 2) & 0x3F3F3F;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x;
                if (bySdl[at] == byKit[at]) continue;
                const bool explained = screen_compare::FoundNear(byKit, kScreenWidth, kScreenHeight, x, y, bySdl[at], kTolerance) ||
                                       screen_compare::FoundNear(bySdl, kScreenWidth, kScreenHeight, x, y, byKit[at], kTolerance);
                diff[at] = explained ? 0xFF0000 : 0xFFFF00;
            }
        }
        WriteBmp(base + "-diff.bmp", diff, kScreenWidth, kScreenHeight);
        std::printf("screen %2d: %6d pixels differ, %d not explained by a one-pixel edge shift\n", formId, d.differing,
                    d.unexplained);
        if (d.unexplained) ++unexplainedScreens;
    }
    std::printf("%d of 21 screens have differences beyond a one-pixel edge shift\n", unexplainedScreens);
    return unexplainedScreens == 0 ? 0 : 1;
}
