/*
 * Shrinks a JPEG held in memory by decoding it to packed RGB and compressing those pixels again at
 * the given quality. The two halves share just the pixel buffer and the size, and each has its own
 * libjpeg object and error handler. A libjpeg error in either half jumps back to that half's
 * setjmp, which frees the object and returns nothing.
 */
#include "tools/webassets/JpegRecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace webassets {

namespace {

// libjpeg reports errors by calling exit() unless told to jump back instead.
struct ErrorJump {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and jumpBack casts
    // it to the whole struct, which works because both start at the same address.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }

}  // namespace

std::optional<std::vector<uint8_t>> JpegRecoder::recompress(const std::vector<uint8_t>& jpeg, int quality) {
    if (jpeg.empty()) return std::nullopt;
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    {
        jpeg_decompress_struct in;
        ErrorJump err;
        in.err = jpeg_std_error(&err.manager);
        err.manager.error_exit = jumpBack;
        // Set before the first libjpeg call that can fail, since jumpBack needs a valid place to
        // land.
        if (setjmp(err.back)) {
            jpeg_destroy_decompress(&in);
            return std::nullopt;
        }
        jpeg_create_decompress(&in);
        jpeg_mem_src(&in, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&in, TRUE);
        // Forces three samples a pixel, so a grayscale JPEG is widened too and the buffer size
        // below holds. It has to be set between reading the header and starting to decompress.
        in.out_color_space = JCS_RGB;
        jpeg_start_decompress(&in);
        width = static_cast<int>(in.output_width);
        height = static_cast<int>(in.output_height);
        rgb.resize(static_cast<std::size_t>(width) * height * 3);
        while (in.output_scanline < in.output_height) {
            JSAMPROW row = rgb.data() + static_cast<std::size_t>(in.output_scanline) * width * 3;
            jpeg_read_scanlines(&in, &row, 1);
        }
        jpeg_finish_decompress(&in);
        jpeg_destroy_decompress(&in);
    }

    jpeg_compress_struct out;
    ErrorJump err;
    out.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = jumpBack;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    if (setjmp(err.back)) {
        jpeg_destroy_compress(&out);
        std::free(mem);
        return std::nullopt;
    }
    jpeg_create_compress(&out);
    // libjpeg allocates this buffer, and destroying the compressor does not release it, hence the
    // separate free() calls.
    jpeg_mem_dest(&out, &mem, &memSize);
    out.image_width = static_cast<JDIMENSION>(width);
    out.image_height = static_cast<JDIMENSION>(height);
    out.input_components = 3;
    out.in_color_space = JCS_RGB;
    jpeg_set_defaults(&out);
    jpeg_set_quality(&out, quality, TRUE);
    // Computes Huffman tables for this picture, which costs an extra pass but makes the file
    // smaller without touching quality.
    out.optimize_coding = TRUE;
    jpeg_start_compress(&out, TRUE);
    while (out.next_scanline < out.image_height) {
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(out.next_scanline) * width * 3;
        jpeg_write_scanlines(&out, &row, 1);
    }
    jpeg_finish_compress(&out);
    // Copied after jpeg_finish_compress, which writes the last bytes and sets the final pointer
    // and size.
    std::vector<uint8_t> result(mem, mem + memSize);
    jpeg_destroy_compress(&out);
    std::free(mem);
    return result;
}

}  // namespace webassets
