/*
 * Encodes a Painter's pixels to a PNG on disk and decodes one back into a Painter. Writing goes
 * through libpng's low-level interface, which reports errors by a long jump, and builds the
 * picture under a side name that becomes the final name after the data is flushed and the stream
 * closed. Reading goes through libpng's simplified interface, which reports errors by return
 * value. Both directions answer false and fill `error` on failure.
 */
#include "engine/window/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>
#include <vector>

namespace engine::window {
namespace {

// Closes the stream on every return path. A unique_ptr does not call its deleter for null, so a
// failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePng(const Painter& picture, const std::filesystem::path& path, std::string& error) {
    std::filesystem::path partial = path;
    partial += ".part";
    File file(std::fopen(partial.c_str(), "wb"));
    if (!file) {
        error = "cannot write '" + partial.string() + "'";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory for the PNG writer";
        return false;
    }
    // Built before setjmp, so that a jump back from a libpng error does not cross the buffer's
    // construction.
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width()) * 3);
    // The first pass gets 0 and goes on. A libpng error below comes back here with a nonzero
    // value, and the half-written side file is removed. This must stay ahead of the writing calls
    // that follow.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        file.reset();
        std::filesystem::remove(partial);
        error = "the PNG writer failed on '" + path.string() + "'";
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.PixelAt(x, y);
            row[3 * x] = static_cast<png_byte>(Painter::Red(p));
            row[3 * x + 1] = static_cast<png_byte>(Painter::Green(p));
            row[3 * x + 2] = static_cast<png_byte>(Painter::Blue(p));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(file.get()) != 0) {
        error = "cannot write '" + partial.string() + "'";
        return false;
    }
    file.reset();
    std::error_code failed;
    std::filesystem::rename(partial, path, failed);
    if (failed) {
        error = "cannot move the picture to '" + path.string() + "': " + failed.message();
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& path, Painter& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read '" + path.string() + "' as a PNG";
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    // A stride of 0 asks for tightly packed rows, which is what the index y * width + x below
    // relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = "cannot read '" + path.string() + "': " + image.message;
        png_image_free(&image);
        return false;
    }
    // Resized after decoding has succeeded, so a failed read leaves the caller's picture as it
    // was.
    picture.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // BGRA bytes in memory read as 0xAARRGGBB on a little-endian machine.
            picture.SetPixel(x, y, pixels[static_cast<std::size_t>(y) * image.width + x]);
        }
    }
    return true;
}

}  // namespace engine::window
