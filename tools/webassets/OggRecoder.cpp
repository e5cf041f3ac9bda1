/*
 * Turns mono float samples into a complete Ogg Vorbis file held in memory. The samples are first
 * brought to the target rate and then handed to libvorbis in chunks; blocks become packets,
 * packets become pages, and the bytes of each page are appended to the output. The codec state
 * lives in local variables of one call, so unlike the MP3 side it takes no lock.
 */
#include "tools/webassets/OggRecoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace webassets {

namespace {

constexpr double kPi = 3.14159265358979323846;

void appendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<float> OggRecoder::resample(const std::vector<float>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty() || fromRate <= 0 || toRate <= 0) return in;
    // Input samples per output sample: 44100 to 24000 gives 1.8375, so 44100 samples become 24000.
    const double step = static_cast<double>(fromRate) / toRate;
    const std::size_t n = static_cast<std::size_t>(std::llround(in.size() / step));
    // Cut-off a little under the lower Nyquist frequency; 24 zero crossings each side.
    const double cutoff = 0.95 * std::min(1.0, 1.0 / step);
    // The kernel widens as the cut-off drops: from 44100 to 24000 the cut-off is about 0.517 and
    // half is 47, so an output sample weighs up to 94 input samples.
    const int half = static_cast<int>(std::ceil(24 / cutoff));
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double centre = i * step;
        const long first = static_cast<long>(std::floor(centre)) - half + 1;
        double sum = 0;
        for (long j = first; j < first + 2 * half; ++j) {
            // Neighbours beyond either end count as silence.
            if (j < 0 || j >= static_cast<long>(in.size())) continue;
            const double x = j - centre;
            const double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(kPi * cutoff * x) / (kPi * cutoff * x);
            const double window = 0.5 + 0.5 * std::cos(kPi * x / half);  // Hann
            // The factor cutoff brings the sum of the weights back to about 1, so a lower rate
            // does not change the loudness.
            sum += in[static_cast<std::size_t>(j)] * cutoff * sinc * window;
        }
        // The filter can overshoot at steep edges, hence the clamp.
        out[i] = static_cast<float>(std::clamp(sum, -1.0, 1.0));
    }
    return out;
}

std::vector<uint8_t> OggRecoder::encode(const Mp3Recoder::Pcm& pcm, float quality, int sampleRate) {
    std::vector<uint8_t> out;
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || sampleRate <= 0) return out;
    const std::vector<float> samples = resample(pcm.samples, pcm.sampleRate, sampleRate);

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, std::clamp(quality, -0.1f, 1.f)) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same music makes the same file on every build.
    ogg_stream_init(&stream, 0x50425354);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // The headers on pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, out);

    const std::size_t chunk = 4096;
    std::size_t done = 0;
    bool end = false;
    while (!end) {
        const std::size_t n = std::min(chunk, samples.size() - done);
        if (n > 0) {
            // One array per channel, so mono fills only the first; 10000 samples go in as 4096,
            // 4096, 1808 and then 0.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(done),
                      samples.begin() + static_cast<std::ptrdiff_t>(done + n), buffer[0]);
            done += n;
        }
        // Zero samples mark the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            // The analysis above was given no packet to fill, so finished packets are collected
            // here from the bitrate manager.
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, out);
                    if (ogg_page_eos(&page)) end = true;
                }
            }
        }
        // The blocks left after the end mark have been drained by now, so the loop ends even if no
        // page carried that mark.
        if (n == 0) end = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page, out);

    // The block and the analysis state refer to the info, which is therefore cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace webassets
