/*
 * Decodes PNG bytes to RGBA pixels and writes pixels back as PNG, either in full colour or reduced
 * to a palette. The palette path runs decode, then libimagequant for the colours and one index a
 * pixel, then writePng, which the full-colour path shares. Failure travels upward as an empty
 * result: writePng returns no bytes, and palettise turns that into nullopt.
 */
#include "tools/webassets/PngRecoder.h"

#include <libimagequant.h>
#include <png.h>

#include <cstring>
#include <memory>

namespace webassets {

namespace {

// libpng calls this for each piece of output. The io pointer is the vector that writePng
// registered, so the pieces line up in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but the function has to exist: given null, libpng falls back to its
// own flush, which treats the io pointer as a FILE.
void noFlush(png_structp) {}

// Writes rows of 8-bit samples; a palette (with its alpha table) when `palette` is given.
std::vector<uint8_t> writePng(int width, int height, const std::vector<uint8_t>& samples, const liq_palette* palette) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // libpng reports errors by jumping here, so this has to precede the calls that write. The
    // half-written bytes are dropped and the caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_level(png, 9);
    // Bytes a pixel: one palette index, or four for RGBA. `samples` must hold width * height times
    // this.
    const int channels = palette ? 1 : 4;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        // Palette pictures compress best unfiltered.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_color colours[256];
        png_byte alpha[256];
        // Entries past the end of the tRNS table count as opaque, so the table can stop at the
        // last translucent one. Alphas 0, 128, 255, 255 give index 1 and a table of two entries; a
        // fully opaque palette gets no table.
        int lastTranslucent = -1;
        for (unsigned i = 0; i < palette->count; ++i) {
            colours[i] = png_color{palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
            // Invisible texels stay black, as the drawing tool writes them: a scaled picture blends
            // its edges with them, and the quantiser's choice of colour there would tint the rim.
            if (palette->entries[i].a == 0) colours[i] = png_color{0, 0, 0};
            alpha[i] = palette->entries[i].a;
            if (alpha[i] != 255) lastTranslucent = static_cast<int>(i);
        }
        png_set_PLTE(png, info, colours, static_cast<int>(palette->count));
        if (lastTranslucent >= 0) png_set_tRNS(png, info, alpha, lastTranslucent + 1, nullptr);
    }
    // Writes everything set on `info` so far, so header, palette and alpha table must be in place
    // before it.
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, samples.data() + static_cast<std::size_t>(y) * width * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

std::optional<Rgba> PngRecoder::decode(const std::vector<uint8_t>& png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It has to be set before
    // PNG_IMAGE_SIZE, which depends on the format: 10 by 4 pixels take 160 bytes.
    image.format = PNG_FORMAT_RGBA;
    Rgba out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means tightly packed rows, the layout writePng and libimagequant expect.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::vector<uint8_t> PngRecoder::encodeRgba(const Rgba& image) {
    return writePng(image.width, image.height, image.pixels, nullptr);
}

std::optional<std::vector<uint8_t>> PngRecoder::palettise(const std::vector<uint8_t>& png, const Settings& settings) {
    auto image = decode(png);
    if (!image) return std::nullopt;
    return palettise(*image, settings);
}

// Each libimagequant object sits in a unique_ptr with its own destroy function, so the early
// returns release what was made so far, in reverse order.
std::optional<std::vector<uint8_t>> PngRecoder::palettise(const Rgba& image, const Settings& settings) {
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
    if (!attr) return std::nullopt;
    liq_set_quality(attr.get(), settings.minQuality, settings.maxQuality);
    liq_set_speed(attr.get(), 3);
    // libimagequant keeps a pointer to the pixels and does not copy them, so `image` must stay
    // unchanged until the remapping is done.
    std::unique_ptr<liq_image, void (*)(liq_image*)> input(
        liq_image_create_rgba(attr.get(), image.pixels.data(), image.width, image.height, 0), liq_image_destroy);
    if (!input) return std::nullopt;
    liq_result* raw = nullptr;
    // Also fails when 256 colours cannot reach minQuality. The caller then gets nullopt and can
    // keep the full-colour picture.
    if (liq_image_quantize(input.get(), attr.get(), &raw) != LIQ_OK) return std::nullopt;
    std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
    liq_set_dithering_level(result.get(), settings.dithering);
    std::vector<uint8_t> indices(static_cast<std::size_t>(image.width) * image.height);
    if (liq_write_remapped_image(result.get(), input.get(), indices.data(), indices.size()) != LIQ_OK)
        return std::nullopt;
    // The palette is fetched after remapping, which may still adjust its colours. It belongs to
    // `result`, so it must be used while that lives.
    std::vector<uint8_t> out = writePng(image.width, image.height, indices, liq_get_palette(result.get()));
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace webassets
