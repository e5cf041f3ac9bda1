#pragma once

#include <cstdint>
#include <vector>

#include "tools/webassets/Mp3Recoder.h"

namespace webassets {

// Music for the browser: Ogg Vorbis, which the web build's mixer decodes itself (stb_vorbis) and
// loops without a gap, since an Ogg stream states its exact length in samples. The browser's MP3
// path ignores the tag frame that carries an MP3's delay and padding, and gaps at every loop.
class OggRecoder {
public:
    // Mono at `sampleRate` (resampled when the input's rate differs), Vorbis quality -0.1 to 1;
    // the stream holds exactly the input's length at the new rate. Empty on failure.
    static std::vector<uint8_t> encode(const Mp3Recoder::Pcm& pcm, float quality, int sampleRate);
    // Windowed-sinc resampling to `sampleRate`, low-passed below the new Nyquist frequency.
    static std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate);
};

}  // namespace webassets
