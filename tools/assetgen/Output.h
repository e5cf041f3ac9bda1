#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace art {

class Canvas;

// The dense set leaves out pictures of more design points than this: full-screen backgrounds
// and effect layers, soft art that gains least from the pixels and would cost the most memory
// (a 640 × 960 picture is 9.4 MB decoded at twice the size).
constexpr int kDenseLargestPicture = 400000;

// Writes files under the asset folder. Images and bitmap-font descriptions pass through the
// encoder (the game's file codec); everything else is stored as it is.
class Output {
public:
    using Encoder = std::function<void(uint8_t*, std::size_t)>;

    explicit Output(std::string root) : root_(std::move(root)) {}
    void setEncoder(Encoder e) { encoder_ = std::move(e); }
    // Only pictures are written (the dense set beside the design set): descriptions, sheets'
    // frame lists and font files are the design set's, so other writes succeed doing nothing.
    void setPicturesOnly(bool on) { picturesOnly_ = on; }
    // Pictures of more points than this are not written (0: no limit); writing them succeeds.
    void setLargestPicture(int points) { largestPicture_ = points; }

    bool writePlain(const std::string& rel, const std::vector<uint8_t>& data);
    bool writePlain(const std::string& rel, const std::string& text);
    bool writeEncoded(const std::string& rel, std::vector<uint8_t> data);
    // Encoded PNG, remembered for the contact sheet.
    bool writeImage(const std::string& rel, const Canvas& c);

    struct Shown {
        std::string name;
        std::vector<uint8_t> png;
        int w, h;
    };
    const std::vector<Shown>& shown() const { return shown_; }
    const std::string& root() const { return root_; }
    int failures() const { return failures_; }

private:
    bool write(const std::string& rel, const uint8_t* data, std::size_t n);
    bool encodeAndWrite(const std::string& rel, std::vector<uint8_t> data);
    std::string root_;
    Encoder encoder_;
    std::vector<Shown> shown_;
    std::mutex mutex_;
    int failures_ = 0;
    bool picturesOnly_ = false;
    int largestPicture_ = 0;
};

}  // namespace art
