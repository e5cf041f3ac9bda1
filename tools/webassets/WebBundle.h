#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "tools/webassets/PngRecoder.h"

namespace webassets {

// Turns the game's asset folder into what a browser downloads: palette pictures, JPEGs and music
// at the web's rates, everything else as it is, the review sheets and the tool's stamp left out.
// Assets the game stores encoded stay encoded. A re-encoding that comes out larger than the file
// it replaces is dropped. Music goes to a folder of its own, which the page fetches after the first
// frame; the rest is the package the game starts with.
class WebBundle {
public:
    struct Settings {
        PngRecoder::Settings png;
        int jpegQuality = 75;
        // Low, for the download: the browser's decoder (dr_mp3) reads no tag frame anyway, so the
        // frames may be too small to hold one.
        int musicKbps = 32;
        int musicSampleRate = 24000;
        std::set<std::string> music;  // paths relative to the asset folder
        int jobs = 1;
    };

    struct Kind {
        int files = 0;
        uint64_t before = 0, after = 0;
    };
    struct Report {
        std::map<std::string, Kind> kinds;  // "png", "jpg", "music", "other"
        int failures = 0;
    };

    // Files skipped: the review sheets, the asset tool's stamp and the dense set (hd/…, not part
    // of the package the game starts with).
    static bool isLeftOut(const std::string& relativePath);

    // Writes OUT/assets/... and OUT/music/...; failures (unreadable input, unwritable output)
    // are counted and printed.
    static Report make(const std::string& inDir, const std::string& outDir, const Settings& settings);
};

}  // namespace webassets
