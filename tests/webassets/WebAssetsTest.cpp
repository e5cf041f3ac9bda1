/*
 * Exercises the PNG, MP3 and Ogg recoders one by one, then the bundler that applies them to a
 * whole folder tree. The inputs are generated pictures and sine tones, so the expected pixels,
 * lengths and phase are known exactly. The recoder tests encode, decode again and compare with the
 * source. The bundle test writes a small input tree, runs the bundler once and inspects its three
 * output folders: assets, music and dense.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/CEncrpyDecrpyMgr.h"
#include "tools/webassets/JpegRecoder.h"
#include "tools/webassets/Mp3Recoder.h"
#include "tools/webassets/OggRecoder.h"
#include "tools/webassets/PngRecoder.h"
#include "tools/webassets/WebBundle.h"

using namespace webassets;
namespace fs = std::filesystem;

namespace {

// The gradient divides by w - 1 and h - 1, so both sides must be at least 2. Flat art has one
// colour per quarter, and the top left one is fully transparent.
Rgba picture(int w, int h, bool gradient) {
    Rgba p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            if (gradient) {
                px[0] = static_cast<uint8_t>(255 * x / (w - 1));
                px[1] = static_cast<uint8_t>(255 * y / (h - 1));
                px[2] = 180;
                // Alpha falls from 255 at the left edge to 255 - 200 = 55 at the right, so
                // transparency varies but never reaches zero.
                px[3] = static_cast<uint8_t>(255 - 200 * x / (w - 1));
            } else {  // flat art: four colours, a transparent corner
                const bool left = x < w / 2, top = y < h / 2;
                px[0] = left ? 240 : 20;
                px[1] = top ? 200 : 90;
                px[2] = 40;
                px[3] = left && top ? 0 : 255;
                // The comparison looks at colour under zero alpha too, so the hidden colour is
                // fixed at black.
                if (px[3] == 0) px[0] = px[1] = px[2] = 0;
            }
        }
    return p;
}

// A missing file reads as an empty vector, so a caller sees a failed size or content check and not
// an exception.
std::vector<uint8_t> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// this returns.
void writeFile(const fs::path& p, const std::vector<uint8_t>& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                             static_cast<std::streamsize>(data.size()));
}

// Takes a copy because the coder works in place; the caller can go on using the plain bytes.
std::vector<uint8_t> encoded(std::vector<uint8_t> data) {
    CEncrpyDecrpyMgr::EncrpyData(data.data(), data.size());
    return data;
}

// A 440 Hz sine with peak 0.4. The Ogg test recomputes this formula at another rate, so frequency
// and level must be changed in both places.
Mp3Recoder::Pcm tone(int rate, double seconds) {
    Mp3Recoder::Pcm pcm;
    pcm.sampleRate = rate;
    pcm.samples.resize(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
    return pcm;
}

// Ogg Vorbis back to samples (mono), as many as the stream says it holds.
std::vector<float> decodeOgg(const std::vector<uint8_t>& ogg) {
    struct Source {
        const std::vector<uint8_t>* data;
        std::size_t at = 0;
    } source{&ogg};
    // The seek, close and tell callbacks stay null, so vorbisfile treats the source as a stream
    // that can only be read forwards.
    ov_callbacks io{};
    io.read_func = [](void* to, size_t size, size_t count, void* from) -> size_t {
        auto* s = static_cast<Source*>(from);
        // Hands out at most what is left; at the end that is 0 bytes, which the decoder takes as
        // the end of the stream.
        const std::size_t n = std::min(size * count, s->data->size() - s->at);
        std::memcpy(to, s->data->data() + s->at, n);
        s->at += n;
        return size ? n / size : 0;
    };
    OggVorbis_File file;
    std::vector<float> out;
    if (ov_open_callbacks(&source, &file, nullptr, 0, io) != 0) return out;
    float** pcm = nullptr;
    int section = 0;
    // Zero means the end and a negative result an error, and both stop the loop. The buffers
    // belong to the decoder, so the samples are copied before the next call. Only the first
    // channel is kept.
    for (long got; (got = ov_read_float(&file, &pcm, 4096, &section)) > 0;) out.insert(out.end(), pcm[0], pcm[0] + got);
    ov_clear(&file);
    return out;
}

// The colour type follows 8 signature bytes, 8 of chunk length and type, 8 of width and height and
// 1 of bit depth: 8 + 8 + 8 + 1 = 25. Shorter data gives 0, which can't pass for the expected 3.
uint8_t pngColourType(const std::vector<uint8_t>& png) { return png.size() > 25 ? png[25] : 0; }

}  // namespace

TEST(PngRecoderTest, FlatArtComesBackExactAndGradientsClose) {
    for (bool gradient : {false, true}) {
        SCOPED_TRACE(gradient ? "gradient" : "flat");
        const Rgba in = picture(96, 64, gradient);
        const std::vector<uint8_t> full = PngRecoder::encodeRgba(in);
        PngRecoder::Settings settings;
        auto palette = PngRecoder::palettise(full, settings);
        ASSERT_TRUE(palette);
        EXPECT_EQ(pngColourType(*palette), 3);  // indexed colour
        auto out = PngRecoder::decode(*palette);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width, in.width);
        ASSERT_EQ(out->height, in.height);
        int worst = 0;
        // Transparent texels included: their colour shows at the edges of a scaled picture.
        for (std::size_t i = 0; i < in.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(in.pixels[i]) - int(out->pixels[i])));
        // Four flat colours fit in a palette without loss. The 96 x 64 gradient has 6144 different
        // colours for at most 256 entries, so each channel may be off by up to 40.
        EXPECT_LE(worst, gradient ? 40 : 0);
    }
    EXPECT_FALSE(PngRecoder::palettise(std::vector<uint8_t>{1, 2, 3}, PngRecoder::Settings()));
}

// A loop must stay a loop: decoding cuts the encoder's delay and padding, encoding writes them.
TEST(Mp3RecoderTest, ReEncodingKeepsTheLengthToTheSample) {
    // 1.5 s at 44100 Hz is 66150 samples, about 57.4 MP3 frames of 1152. The length is no whole
    // number of frames, so padding left in would show.
    const Mp3Recoder::Pcm original = tone(44100, 1.5);
    const std::vector<uint8_t> desktop = Mp3Recoder::encode(original, 64, 44100);
    ASSERT_FALSE(desktop.empty());
    auto decoded = Mp3Recoder::decode(desktop);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->sampleRate, 44100);
    EXPECT_EQ(decoded->samples.size(), original.samples.size());
    // The signal lines up: a delay left in would shift the phase of the tone.
    double error = 0;
    for (std::size_t i = 0; i < 44100 && i < decoded->samples.size(); ++i)
        error += std::abs(decoded->samples[i] - original.samples[i]);
    // The tone's own mean level is 0.4 * 2 / pi, about 0.25, so 0.05 leaves room for coding loss
    // but not for silence or a large phase shift.
    EXPECT_LT(error / 44100, 0.05);

    // At a lower rate whose frames still hold the tag frame the length survives a second round.
    const std::vector<uint8_t> small = Mp3Recoder::encode(*decoded, 40, 32000);
    ASSERT_FALSE(small.empty());
    // The second setting drops from 64 to 40, a ratio of 0.625, so three quarters leaves some room
    // for overhead.
    EXPECT_LT(small.size(), desktop.size() * 3 / 4);
    auto again = Mp3Recoder::decode(small);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->sampleRate, 32000);
    // 66150 samples at 44100 Hz become 48000 at 32000 Hz; the tolerance of 0.001 s is 32 samples.
    EXPECT_NEAR(static_cast<double>(again->samples.size()) / 32000, 1.5, 0.001);
    // Repeated 0x55 never contains the run of set bits that starts an MP3 frame, so there is
    // nothing to decode.
    EXPECT_FALSE(Mp3Recoder::decode(std::vector<uint8_t>(500, 0x55)));
}

// The web's music loops without a gap only if the stream holds the music's length to the sample
// and starts on its first sample; a decoder reads it back here as the browser's does.
TEST(OggRecoderTest, TheStreamHoldsTheMusicToTheSampleAtTheWebRate) {
    // Uses the bundler's default settings, so the test follows any change of its music rate or
    // quality.
    const WebBundle::Settings web;
    // One input has the usual 44100 Hz, the other is already at the target rate.
    for (int rate : {44100, web.musicSampleRate}) {
        const Mp3Recoder::Pcm original = tone(rate, 1.5);
        const std::vector<uint8_t> ogg = OggRecoder::encode(original, web.musicQuality, web.musicSampleRate);
        ASSERT_GT(ogg.size(), 4u) << rate;
        EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS") << "the mixer tells Ogg by these bytes";
        const std::vector<float> pcm = decodeOgg(ogg);
        EXPECT_EQ(pcm.size(), static_cast<std::size_t>(1.5 * web.musicSampleRate)) << "from " << rate;
        // In phase with the tone at the new rate: no delay at the start.
        double error = 0;
        // Compares one second at most. If nothing was decoded, n is 0 and the mean becomes NaN,
        // which fails the check below as well.
        const std::size_t n = std::min<std::size_t>(pcm.size(), web.musicSampleRate);
        for (std::size_t i = 0; i < n; ++i)
            error += std::abs(pcm[i] - 0.4 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / web.musicSampleRate));
        EXPECT_LT(error / static_cast<double>(n), 0.05) << "from " << rate;
        // The limit is 1.5 s at 64 kbit/s, or 12000 bytes.
        EXPECT_LT(ogg.size(), 1.5 * 64000 / 8) << "about 40 kbit/s";
    }
    EXPECT_TRUE(OggRecoder::encode(Mp3Recoder::Pcm{}, 0.f, 24000).empty());
}

TEST(WebBundleTest, RecodesWhatShrinksKeepsTheCodecAndLeavesOutTheReviewSheets) {
    // The process id keeps parallel runs apart; removing the folder first clears what an earlier
    // run with the same id left.
    const fs::path root = fs::path(PAIRBURST_BINARY_DIR) / "tmp" / ("webbundle-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path in = root / "in", out = root / "out";
    const std::vector<uint8_t> png = PngRecoder::encodeRgba(picture(120, 80, false));
    writeFile(in / "ui" / "coded.png", encoded(png));
    writeFile(in / "ui" / "plain.png", png);
    // Not a PNG at all: it has to be copied through unchanged and not be counted as a failure.
    writeFile(in / "ui" / "broken.png", {9, 9, 9, 9});
    writeFile(in / "contact.png", png);
    writeFile(in / "contact-page1.png", png);
    writeFile(in / ".assetgen-stamp", {'o', 'k'});
    writeFile(in / "hd" / "ui" / "coded.png", encoded(png));
    writeFile(in / "hd" / "contact.png", png);
    writeFile(in / "game" / "levels.json", {'{', '}'});
    // Both sounds have the same bytes, so only the path listed in the settings can decide which
    // one is treated as music.
    const std::vector<uint8_t> effect = Mp3Recoder::encode(tone(44100, 0.5), 64, 44100);
    writeFile(in / "sound" / "click.mp3", effect);
    writeFile(in / "sound" / "theme.mp3", effect);
    // This picture comes from the asset build; without it the JPEG checks are skipped.
    const fs::path jpeg = fs::path(PAIRBURST_BINARY_DIR) / "assets" / "loading" / "loading_bg.jpg";
    if (fs::exists(jpeg)) writeFile(in / "bg.jpg", readFile(jpeg));

    WebBundle::Settings settings;
    settings.music = {"sound/theme.mp3"};
    settings.jobs = 3;
    const WebBundle::Report report = WebBundle::make(in.string(), out.string(), settings);
    EXPECT_EQ(report.failures, 0);

    std::vector<uint8_t> coded = readFile(out / "assets" / "ui" / "coded.png");
    CEncrpyDecrpyMgr::DecrpyData(coded.data(), coded.size());
    EXPECT_EQ(pngColourType(coded), 3) << "still through the codec, now a palette";
    EXPECT_EQ(pngColourType(readFile(out / "assets" / "ui" / "plain.png")), 3) << "plain stays plain";
    EXPECT_EQ(readFile(out / "assets" / "ui" / "broken.png"), (std::vector<uint8_t>{9, 9, 9, 9}));
    EXPECT_EQ(readFile(out / "assets" / "game" / "levels.json"), (std::vector<uint8_t>{'{', '}'}));
    EXPECT_EQ(readFile(out / "assets" / "sound" / "click.mp3"), effect) << "effects are not music";
    EXPECT_FALSE(fs::exists(out / "assets" / "sound" / "theme.mp3"));
    // Under its own name, now Ogg: the game asks for the same file on every platform.
    const std::vector<uint8_t> theme = readFile(out / "music" / "sound" / "theme.mp3");
    ASSERT_GT(theme.size(), 4u);
    EXPECT_EQ(std::string(theme.begin(), theme.begin() + 4), "OggS");
    EXPECT_EQ(decodeOgg(theme).size(), static_cast<std::size_t>(0.5 * settings.musicSampleRate));
    for (const char* left : {"contact.png", "contact-page1.png", ".assetgen-stamp", "hd/ui/coded.png"})
        EXPECT_FALSE(fs::exists(out / "assets" / left)) << left;
    // The dense set apart, re-encoded as the design set is, its review sheets left out as well.
    std::vector<uint8_t> dense = readFile(out / "dense" / "hd" / "ui" / "coded.png");
    CEncrpyDecrpyMgr::DecrpyData(dense.data(), dense.size());
    EXPECT_EQ(pngColourType(dense), 3) << "the dense twin, through the codec, now a palette";
    EXPECT_FALSE(fs::exists(out / "dense" / "hd" / "contact.png"));
    if (fs::exists(jpeg)) {
        std::vector<uint8_t> bg = readFile(out / "assets" / "bg.jpg");
        CEncrpyDecrpyMgr::DecrpyData(bg.data(), bg.size());
        ASSERT_GE(bg.size(), 3u);
        EXPECT_EQ(bg[0], 0xFF);
        EXPECT_EQ(bg[1], 0xD8);
        EXPECT_LE(bg.size(), readFile(jpeg).size());
    }
    // The tree holds seven PNG files. The three contact sheets are left out, and the rest,
    // broken.png and the hd one included, make four.
    EXPECT_EQ(report.kinds.at("png").files, 4);
    EXPECT_EQ(report.kinds.at("music").files, 1);
    // A failed ASSERT returns before this and leaves the tree on disk.
    fs::remove_all(root);
}
