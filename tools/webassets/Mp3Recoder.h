#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace webassets {

// Music for the web: the MP3 decoded with LAME's decoder and encoded again at a lower rate. The
// encoder's delay and padding are cut on decoding and written into the new file's tag frame, so
// a loop stays gapless.
class Mp3Recoder {
public:
    struct Pcm {
        int sampleRate = 0;
        std::vector<float> samples;  // mono, -1 to 1 (stereo input is mixed down)
    };

    static std::optional<Pcm> decode(const std::vector<uint8_t>& mp3);
    // Constant bit rate, mono, at `sampleRate`; empty on failure.
    static std::vector<uint8_t> encode(const Pcm& pcm, int kbps, int sampleRate);
};

}  // namespace webassets
