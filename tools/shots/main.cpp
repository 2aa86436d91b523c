// Screenshots of every screen, each drawn twice from the same seeded play: once
// with pictures turned by SDL's software renderer at every draw, once with the
// kit's kept turns. Saves both (NAME-sdl.bmp, NAME-kit.bmp, NAME the screen's name)
// and a picture of where they differ (NAME-diff.bmp: differing pixels red, those no one-pixel shift explains
// yellow), and prints the counts. Run it from the build folder:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./shots [--lang en] OUT [frames]
// To hold a drawing change to the same standard, run it before and after the change
// into two folders and compare the kit's pictures of every screen:
//   ./shots --compare BEFORE AFTER
// (writes NAME-change.bmp into AFTER, the same colours as NAME-diff.bmp). A folder
// from before the screens had names holds NN-kit.bmp, NN the screen's old number;
// the comparison reads those too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "games/freespace/Sandbox.h"
#include "screens/ScreenTable.h"
#include "tools/driver/Moments.h"
#include "tools/driver/PlayDriver.h"
#include "tools/shots/ScreenCompare.h"

namespace {

constexpr int kTolerance = 12;

// Brings a screen to a moment with something turned on it.
void Play(PlayDriver& d, int formId, int frames) {
    const ScreenRow& row = ScreenRowOf(formId);
    if (row.family == Family::Demolition && row.kind == ScreenKind::Level) ThrowHard(d, formId);
    else if (row.kind == ScreenKind::FreePlay) FillSandbox(d);
    else d.GoTo(formId);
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

// The pixels of an uncompressed 24- or 32-bit BMP (as SaveScreen and WriteBmp write
// them) as 0x00RRGGBB, top row first; empty when the file is anything else.
std::vector<std::uint32_t> ReadBmp(const std::string& file, int* width, int* height) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    auto get = [&bytes](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        return value;
    };
    const std::size_t offset = get(10, 4);
    const int w = static_cast<int>(get(18, 4));
    const int rawHeight = static_cast<int>(get(22, 4));
    const int h = rawHeight < 0 ? -rawHeight : rawHeight;
    const int bytesPerPixel = static_cast<int>(get(28, 2)) / 8;
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || get(30, 4) > 3 || w <= 0 || h <= 0) return {};
    const std::size_t rowBytes = (static_cast<std::size_t>(w) * bytesPerPixel + 3) / 4 * 4;
    if (bytes.size() < offset + rowBytes * h) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::size_t row = offset + rowBytes * (rawHeight < 0 ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = get(row + x * bytesPerPixel, 3);
    }
    *width = w;
    *height = h;
    return pixels;
}

// A screen's kit picture in a folder: by its name, or by its old number.
std::vector<std::uint32_t> ReadKitShot(const std::string& folder, const ScreenRow& row, int* width, int* height) {
    std::vector<std::uint32_t> pixels = ReadBmp(folder + "/" + row.name + "-kit.bmp", width, height);
    if (!pixels.empty() || row.legacyNumber == 0) return pixels;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", row.legacyNumber);
    return ReadBmp(folder + "/" + number + "-kit.bmp", width, height);
}

// Compares the kit pictures of two runs, screen by screen.
int CompareRuns(const std::string& before, const std::string& after) {
    int unexplainedScreens = 0;
    for (const ScreenRow& row : ScreenTable()) {
        const char* name = row.name.c_str();
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const std::vector<std::uint32_t> a = ReadKitShot(before, row, &w1, &h1);
        const std::vector<std::uint32_t> b = ReadKitShot(after, row, &w2, &h2);
        if (a.empty() || a.size() != b.size() || w1 != w2) {
            std::fprintf(stderr, "shots: %s: missing or unreadable pictures\n", name);
            return 1;
        }
        const screen_compare::Differences d = screen_compare::Compare(a, b, w1, h1, kTolerance);
        std::vector<std::uint32_t> change(a.size());
        for (std::size_t i = 0; i < change.size(); ++i) change[i] = (a[i] >> 2) & 0x3F3F3F;
        for (int y = 0; y < h1; ++y) {
            for (int x = 0; x < w1; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * w1 + x;
                if (a[at] == b[at]) continue;
                const bool explained = screen_compare::FoundNear(b, w1, h1, x, y, a[at], kTolerance) ||
                                       screen_compare::FoundNear(a, w1, h1, x, y, b[at], kTolerance);
                change[at] = explained ? 0xFF0000 : 0xFFFF00;
            }
        }
        WriteBmp(after + "/" + row.name + "-change.bmp", change, w1, h1);
        std::printf("%-24s %6d pixels differ, %d not explained by a one-pixel edge shift\n", name, d.differing,
                    d.unexplained);
        if (d.unexplained) ++unexplainedScreens;
    }
    std::printf("%d of %d screens changed beyond a one-pixel edge shift\n", unexplainedScreens, ScreenCount());
    return unexplainedScreens == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--compare") return CompareRuns(argv[2], argv[3]);
    // The screens in another of the game's languages.
    if (argc >= 3 && std::string(argv[1]) == "--lang") {
        if (!UseLanguage(argv[2])) {
            std::fprintf(stderr, "shots: no language %s here\n", argv[2]);
            return 2;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: shots [--lang CODE] OUT_FOLDER [frames] | shots --compare BEFORE AFTER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    std::filesystem::create_directories(folder);
    int unexplainedScreens = 0;
    for (const ScreenRow& row : ScreenTable()) {
        const int formId = row.id;
        const char* name = row.name.c_str();
        const std::string base = folder + "/" + row.name;
        const std::vector<std::uint32_t> bySdl = Shot(formId, frames, false, base + "-sdl.bmp");
        const std::vector<std::uint32_t> byKit = Shot(formId, frames, true, base + "-kit.bmp");
        if (bySdl.size() != byKit.size() || bySdl.empty()) {
            std::fprintf(stderr, "shots: %s could not be read\n", name);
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
        std::printf("%-24s %6d pixels differ, %d not explained by a one-pixel edge shift\n", name, d.differing,
                    d.unexplained);
        if (d.unexplained) ++unexplainedScreens;
    }
    std::printf("%d of %d screens have differences beyond a one-pixel edge shift\n", unexplainedScreens, ScreenCount());
    return unexplainedScreens == 0 ? 0 : 1;
}
