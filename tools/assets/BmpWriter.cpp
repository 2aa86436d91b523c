// BMP files written by hand: the layout is small and fixed, and writing it
// ourselves keeps the bytes identical from run to run.
#include <cstdio>

#include "tools/assets/ImageFiles.h"

namespace {

class ByteSink {
public:
    void U16(unsigned v) { Byte(v); Byte(v >> 8); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Byte(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
    void Zeros(int n) { bytes.insert(bytes.end(), n, 0); }
    std::vector<std::uint8_t> bytes;
};

bool SaveBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kV5HeaderSize = 124;

void FileHeader(ByteSink& out, std::uint32_t fileSize, std::uint32_t pixelOffset) {
    out.Byte('B');
    out.Byte('M');
    out.U32(fileSize);
    out.U32(0);
    out.U32(pixelOffset);
}

}  // namespace

bool WriteBmpWithAlpha(const std::string& path, const RgbaImage& image) {
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(image.width) * image.height * 4;
    const std::uint32_t offset = kFileHeaderSize + kV5HeaderSize;
    ByteSink out;
    out.bytes.reserve(offset + pixelBytes);
    FileHeader(out, offset + pixelBytes, offset);
    out.U32(kV5HeaderSize);
    out.I32(image.width);
    out.I32(image.height);  // positive: rows stored bottom-up, the most widely read form
    out.U16(1);             // planes
    out.U16(32);            // bits per pixel
    out.U32(3);             // BI_BITFIELDS: the masks below say where each channel is
    out.U32(pixelBytes);
    out.I32(2835);          // 72 dpi
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    out.U32(0x00FF0000);    // red mask
    out.U32(0x0000FF00);    // green mask
    out.U32(0x000000FF);    // blue mask
    out.U32(0xFF000000);    // alpha mask
    out.U32(0x73524742);    // 'sRGB' colour space
    out.Zeros(36);          // endpoints (unused for sRGB)
    out.Zeros(12);          // gamma (unused for sRGB)
    out.U32(4);             // LCS_GM_IMAGES rendering intent
    out.U32(0);             // no profile
    out.U32(0);
    out.U32(0);             // reserved
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &image.rgba[static_cast<size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + x * 4;
            out.Byte(p[2]);
            out.Byte(p[1]);
            out.Byte(p[0]);
            out.Byte(p[3]);
        }
    }
    return SaveBytes(path, out.bytes);
}

bool WriteBmpOpaque(const std::string& path, const RgbaImage& image) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = rowBytes * image.height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    ByteSink out;
    out.bytes.reserve(offset + pixelBytes);
    FileHeader(out, offset + pixelBytes, offset);
    out.U32(kInfoHeaderSize);
    out.I32(image.width);
    out.I32(image.height);
    out.U16(1);
    out.U16(24);
    out.U32(0);             // BI_RGB
    out.U32(pixelBytes);
    out.I32(2835);
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t* row = &image.rgba[static_cast<size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            out.Byte(row[x * 4 + 2]);
            out.Byte(row[x * 4 + 1]);
            out.Byte(row[x * 4 + 0]);
        }
        out.Zeros(static_cast<int>(rowBytes - image.width * 3));
    }
    return SaveBytes(path, out.bytes);
}
