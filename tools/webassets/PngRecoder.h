#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace webassets {

// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct Rgba {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// PNG in and out of memory, and the palette form the web bundle ships: up to 256 colours with
// alpha, chosen by libimagequant, which keeps flat art exact and smooth gradients close.
class PngRecoder {
public:
    struct Settings {
        int minQuality = 50;  // below this the picture stays in full colour
        int maxQuality = 90;  // palettes stop growing here: smooth glows keep a faint grain
        float dithering = 0.5f;  // half: gradients stay smooth, flat areas compress better
    };

    static std::optional<Rgba> decode(const std::vector<uint8_t>& png);
    static std::vector<uint8_t> encodeRgba(const Rgba& image);
    // The picture as an 8-bit palette PNG, or empty when it cannot be decoded or a palette would
    // fall short of the minimum quality.
    static std::optional<std::vector<uint8_t>> palettise(const std::vector<uint8_t>& png, const Settings& settings);
    static std::optional<std::vector<uint8_t>> palettise(const Rgba& image, const Settings& settings);
};

}  // namespace webassets
