/*
 * Compresses one RGBA picture to a JPEG file with libjpeg, one scanline at a time, and returns
 * false if the file can't be opened or closed.
 */
#include <cstdio>
#include <jpeglib.h>

#include "tools/assets/ImageFiles.h"

bool WriteJpeg(const std::string& path, const RgbaImage& image, int quality) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<size_t>(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own. The
    // source stride is width * 4 bytes and the row's is width * 3: alpha is dropped, not blended
    // in.
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* src = &image.rgba[static_cast<size_t>(info.next_scanline) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            row[x * 3 + 0] = src[x * 4 + 0];
            row[x * 3 + 1] = src[x * 4 + 1];
            row[x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}
