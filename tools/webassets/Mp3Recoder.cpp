#include "tools/webassets/Mp3Recoder.h"

#include <lame.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace webassets {

namespace {
// The decoder's own delay, on top of the encoder delay the tag frame states.
constexpr int kDecoderDelay = 528 + 1;

// LAME is not safe on several threads: its decoder fills shared tables in hip_decode_init and
// writes every frame into one static buffer, and each encoder's lame_init_params fills the
// quantizer's shared tables again while another encoder may be reading them. The workers recode
// music side by side with the pictures, so every use of the library (a whole decode, a whole
// encode) holds this one lock: the music is recoded one piece at a time.
std::mutex& lameLock() {
    static std::mutex m;
    return m;
}
}  // namespace

std::optional<Mp3Recoder::Pcm> Mp3Recoder::decode(const std::vector<uint8_t>& mp3) {
    std::lock_guard<std::mutex> lock(lameLock());
    hip_t hip = hip_decode_init();
    if (!hip) return std::nullopt;
    std::vector<short> left(1152 * 4), right(1152 * 4);
    Pcm pcm;
    int encDelay = -1, encPadding = -1, channels = 0;
    std::vector<unsigned char> data(mp3.begin(), mp3.end());
    std::size_t offset = 0;
    // Feed a piece at a time; each call returns the samples of at most one frame.
    while (true) {
        mp3data_struct info;
        std::memset(&info, 0, sizeof info);
        const std::size_t piece = std::min<std::size_t>(1024, data.size() - offset);
        int got = hip_decode1_headersB(hip, data.data() + offset, piece, left.data(), right.data(), &info, &encDelay,
                                       &encPadding);
        offset += piece;
        if (got < 0) {
            hip_decode_exit(hip);
            return std::nullopt;
        }
        if (info.header_parsed) {
            pcm.sampleRate = info.samplerate;
            channels = info.stereo;
        }
        for (int i = 0; i < got; ++i)
            pcm.samples.push_back(channels == 2 ? (left[i] + right[i]) / 65536.f : left[i] / 32768.f);
        if (got == 0 && piece == 0) break;
    }
    hip_decode_exit(hip);
    if (pcm.sampleRate <= 0 || pcm.samples.empty()) return std::nullopt;
    // Files without a tag frame keep their leading and trailing silence as it is.
    const std::size_t head = encDelay >= 0 ? static_cast<std::size_t>(encDelay + kDecoderDelay) : 0;
    const std::size_t tail = encPadding >= kDecoderDelay ? static_cast<std::size_t>(encPadding - kDecoderDelay) : 0;
    if (head + tail < pcm.samples.size()) {
        pcm.samples.erase(pcm.samples.end() - static_cast<std::ptrdiff_t>(tail), pcm.samples.end());
        pcm.samples.erase(pcm.samples.begin(), pcm.samples.begin() + static_cast<std::ptrdiff_t>(head));
    }
    return pcm;
}

std::vector<uint8_t> Mp3Recoder::encode(const Pcm& pcm, int kbps, int sampleRate) {
    std::vector<uint8_t> out;
    std::lock_guard<std::mutex> lock(lameLock());
    lame_global_flags* gf = lame_init();
    if (!gf) return out;
    lame_set_in_samplerate(gf, pcm.sampleRate);
    lame_set_out_samplerate(gf, sampleRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 2);
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return out;
    }
    const std::size_t chunk = 8192;
    std::vector<unsigned char> buf(chunk * 5 / 4 + 7200);
    for (std::size_t i = 0; i < pcm.samples.size(); i += chunk) {
        int n = static_cast<int>(std::min(chunk, pcm.samples.size() - i));
        int got = lame_encode_buffer_ieee_float(gf, pcm.samples.data() + i, pcm.samples.data() + i, n, buf.data(),
                                                static_cast<int>(buf.size()));
        if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
    }
    int got = lame_encode_flush(gf, buf.data(), static_cast<int>(buf.size()));
    if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
    // The tag frame carries delay and padding; it replaces the placeholder frame at the start.
    std::vector<unsigned char> tag(4096);
    std::size_t tagLen = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagLen > 0 && tagLen <= out.size()) std::memcpy(out.data(), tag.data(), tagLen);
    lame_close(gf);
    return out;
}

}  // namespace webassets
