#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace eng {

// Pixels in memory: RGBA bytes, straight alpha, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    void resize(int w, int h);
    Color4B pixel(int x, int y) const;  // transparent black outside the image
    void setPixel(int x, int y, Color4B c);

    // PNG or JPEG bytes; false (and an empty image) when they cannot be decoded.
    bool decode(const uint8_t* data, std::size_t length);
    // The image as PNG bytes; false when it is empty or cannot be encoded.
    bool encodePng(std::vector<uint8_t>& out) const;
    // Written as a named file (FileUtils::writeNamedFile); false with a log line.
    bool savePng(const std::string& path) const;
};

}  // namespace eng
