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
// it replaces is dropped. Music becomes Ogg Vorbis, which the web build loops without a gap, under
// its MP3 name (the mixer tells the format by the file's first bytes, so the game asks for the same
// name everywhere), in a folder of its own that the page fetches after the first frame; the dense
// set (hd/…, the pictures at twice the design size) is re-encoded like the other pictures into a
// folder of its own too, the pack only dense screens fetch; the rest is the packages the game
// starts with.
class WebBundle {
public:
    struct Settings {
        PngRecoder::Settings png;
        int jpegQuality = 75;
        // Low, for the download: about 40 kbit/s mono.
        float musicQuality = 0.f;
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

    // Files skipped: the review sheets and the asset tool's stamp.
    static bool isLeftOut(const std::string& relativePath);
    // The dense set's files (hd/…), which go to OUT/dense rather than OUT/assets.
    static bool isDense(const std::string& relativePath);

    // Writes OUT/assets/..., OUT/dense/hd/... and OUT/music/...; failures (unreadable input,
    // unwritable output) are counted and printed.
    static Report make(const std::string& inDir, const std::string& outDir, const Settings& settings);

    // A PNG of the asset folder as a browser shows it, the game's codec taken off (the page shows
    // the game's logo while the game loads). False when it is no PNG or cannot be written.
    static bool writePlainPicture(const std::string& from, const std::string& to);
};

}  // namespace webassets
