#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace webassets {

// Pictures without transparency (the full-screen backgrounds) compressed again at the web's
// quality with libjpeg.
class JpegRecoder {
public:
    // Empty when the bytes are no JPEG libjpeg can read.
    static std::optional<std::vector<uint8_t>> recompress(const std::vector<uint8_t>& jpeg, int quality);
};

}  // namespace webassets
