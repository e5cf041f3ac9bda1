/*
 * Stores generated files below a root folder and counts the writes that fail. A picture becomes
 * PNG, or JPEG when its name ends in ".jpg", passes through the optional encoder and is written,
 * while its PNG bytes stay in memory for later viewing. Other data is skipped with a success
 * result in pictures-only mode. One mutex guards the additions to the picture list and to the
 * failure count.
 */
#include "Output.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>

#include "Canvas.h"

namespace art {

namespace {
// Opaque pictures named ".jpg" are real JPEG files; the alpha channel is dropped.
std::vector<uint8_t> jpegOf(const Canvas& c, int quality) {
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(c.pixelWidth());
    cinfo.image_height = static_cast<JDIMENSION>(c.pixelHeight());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(c.pixelWidth()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows lie stride bytes apart, which may be more than width times four. A pixel is one
        // native 32-bit word with red in bits 16 to 23, so 0xFF336699 yields the bytes 33, 66, 99.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < c.pixelWidth(); ++x) {
            row[x * 3] = static_cast<unsigned char>(px[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(px[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(px[x]);
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer pointer and size are final only after the finish call. The library allocated the
    // buffer, so it is copied here and then freed by hand.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

bool Output::write(const std::string& rel, const uint8_t* data, std::size_t n) {
    std::filesystem::path p = std::filesystem::path(root_) / rel;
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
    // One test covers both a stream that did not open, for instance because the folder could not
    // be created, and a write that failed.
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", p.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        ++failures_;
        return false;
    }
    return true;
}

bool Output::writePlain(const std::string& rel, const std::vector<uint8_t>& data) {
    return picturesOnly_ || write(rel, data.data(), data.size());
}

bool Output::writePlain(const std::string& rel, const std::string& text) {
    return picturesOnly_ || write(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool Output::writeEncoded(const std::string& rel, std::vector<uint8_t> data) {
    return picturesOnly_ || encodeAndWrite(rel, std::move(data));
}

bool Output::encodeAndWrite(const std::string& rel, std::vector<uint8_t> data) {
    if (encoder_ && !data.empty()) encoder_(data.data(), data.size());
    return write(rel, data.data(), data.size());
}

bool Output::writeImage(const std::string& rel, const Canvas& c) {
    // The limit counts design points, not pixels. A skipped picture also stays out of the shown
    // list.
    if (largestPicture_ > 0 && c.width() * c.height() > largestPicture_) return true;
    std::vector<uint8_t> png = c.png();
    std::vector<uint8_t> stored = endsWith(rel, ".jpg") ? jpegOf(c, 88) : png;
    {
        // The lock must end before encodeAndWrite, because write takes the same non-recursive
        // mutex when it fails.
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.push_back({rel, std::move(png), c.width(), c.height()});
    }
    return encodeAndWrite(rel, std::move(stored));
}

}  // namespace art
