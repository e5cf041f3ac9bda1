/*
 * Copies an asset folder into separate output folders, shrinking pictures and re-encoding music on
 * the way. The folder is first listed into jobs, which a group of threads then takes one by one
 * from a shared counter; the job list no longer changes at that point, and the report and the
 * error output are guarded by one mutex. Each file is read whole, converted according to its kind,
 * and written under its old relative path, with the original bytes standing in when a conversion
 * yields nothing. Pictures stored through the game's codec are decoded before the conversion and
 * encoded again after it.
 */
#include "tools/webassets/WebBundle.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "game/data/CEncrpyDecrpyMgr.h"
#include "tools/webassets/JpegRecoder.h"
#include "tools/webassets/Mp3Recoder.h"
#include "tools/webassets/OggRecoder.h"

namespace fs = std::filesystem;

namespace webassets {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool startsWith(const std::vector<uint8_t>& data, const uint8_t* sig, std::size_t n) {
    return data.size() >= n && std::memcmp(data.data(), sig, n) == 0;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool readFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

bool writeFile(const fs::path& p, const std::vector<uint8_t>& data) {
    std::error_code ec;
    // An error here is not checked: if the folder is missing, the open below fails and the result
    // is false.
    fs::create_directories(p.parent_path(), ec);
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(f);
}

// A picture as stored: plain, or through the game's file codec.
struct Stored {
    std::vector<uint8_t> plain;
    bool encoded = false;
};

// The signature decides: bytes that already show it are plain, otherwise they are decoded in place
// and tested again. If neither form matches, plain comes back empty, which callers take as "not
// such a picture".
Stored unwrap(std::vector<uint8_t> bytes, const uint8_t* sig, std::size_t n) {
    if (startsWith(bytes, sig, n)) return {std::move(bytes), false};
    CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size());
    if (startsWith(bytes, sig, n)) return {std::move(bytes), true};
    return {};
}

std::vector<uint8_t> wrap(std::vector<uint8_t> plain, bool encoded) {
    if (encoded) CEncrpyDecrpyMgr::EncrpyData(plain.data(), plain.size());
    return plain;
}

struct Job {
    fs::path from;
    std::string rel;
};

}  // namespace

// Only the file name counts, in whatever folder: "ui/contact-1.png" is left out, "contact.txt" is
// kept.
bool WebBundle::isLeftOut(const std::string& rel) {
    const std::string name = fs::path(rel).filename().string();
    return name == ".assetgen-stamp" || (name.rfind("contact", 0) == 0 && endsWith(name, ".png"));
}

// Matches only at the start of the path: "hd/a.png" is dense, "ui/hd/a.png" is not.
bool WebBundle::isDense(const std::string& rel) { return rel.rfind("hd/", 0) == 0; }

WebBundle::Report WebBundle::make(const std::string& inDir, const std::string& outDir, const Settings& settings) {
    Report report;
    std::vector<Job> jobs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(inDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Forward slashes on every platform, because the music list and the "hd/" test compare
        // this text exactly.
        std::string rel = fs::relative(it->path(), inDir, ec).generic_string();
        if (!isLeftOut(rel)) jobs.push_back({it->path(), rel});
    }
    // A walk that broke off gives up before anything is written, so a partial listing is not
    // turned into a bundle.
    if (ec) {
        std::fprintf(stderr, "webassets: cannot read %s: %s\n", inDir.c_str(), ec.message().c_str());
        ++report.failures;
        return report;
    }
    // Biggest first, so the workers finish together.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        std::error_code e;
        // With an error code a failed size query returns the largest value instead of throwing, so
        // such a file sorts to the front.
        return fs::file_size(a.from, e) > fs::file_size(b.from, e);
    });

    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            std::vector<uint8_t> bytes;
            if (!readFile(job.from, bytes)) {
                std::lock_guard<std::mutex> lock(mutex);
                std::fprintf(stderr, "webassets: cannot read %s\n", job.from.c_str());
                ++report.failures;
                // An unreadable file adds to the failures but not to the counts per kind.
                continue;
            }
            // The music list goes before the extension, so a listed path is treated as music
            // whatever its name ends in.
            const bool isMusic = settings.music.count(job.rel) > 0;
            std::string kind = isMusic                        ? "music"
                               : endsWith(job.rel, ".png")    ? "png"
                               : endsWith(job.rel, ".jpg")    ? "jpg"
                                                              : "other";
            std::vector<uint8_t> result;
            if (kind == "png" || kind == "jpg") {
                // unwrap gets a copy, since the stored bytes are still needed for the fallback and
                // the size totals.
                Stored s = kind == "png" ? unwrap(bytes, kPngSignature, sizeof kPngSignature)
                                         : unwrap(bytes, kJpegSignature, sizeof kJpegSignature);
                if (!s.plain.empty()) {
                    auto better = kind == "png" ? PngRecoder::palettise(s.plain, settings.png)
                                                : JpegRecoder::recompress(s.plain, settings.jpegQuality);
                    // Comparing the plain sizes is enough, because wrap encodes in place and
                    // leaves the length alone. A result of equal size is dropped too.
                    if (better && better->size() < s.plain.size()) result = wrap(std::move(*better), s.encoded);
                }
            } else if (kind == "music") {
                // Ogg even where it comes out larger: the loop is what counts.
                if (auto pcm = Mp3Recoder::decode(bytes))
                    result = OggRecoder::encode(*pcm, settings.musicQuality, settings.musicSampleRate);
                // The failure is counted, yet the original file is still written below.
                if (result.empty()) {
                    std::lock_guard<std::mutex> lock(mutex);
                    std::fprintf(stderr, "webassets: cannot re-encode the music %s\n", job.rel.c_str());
                    ++report.failures;
                }
            }
            // Empty stands for "keep the file as stored": other kinds, pictures that gained
            // nothing and music that failed all end up here.
            if (result.empty()) result = bytes;
            // Music goes before dense here as well. The relative path is kept whole, so "hd/a.png"
            // lands in dense/hd/a.png.
            const char* folder = isMusic ? "music" : isDense(job.rel) ? "dense" : "assets";
            const fs::path to = fs::path(outDir) / folder / job.rel;
            const bool written = writeFile(to, result);
            // Taken only after the conversion and the write, so the workers hold each other up
            // just for the bookkeeping.
            std::lock_guard<std::mutex> lock(mutex);
            Kind& k = report.kinds[kind];
            ++k.files;
            k.before += bytes.size();
            k.after += result.size();
            if (!written) {
                std::fprintf(stderr, "webassets: cannot write %s\n", to.c_str());
                ++report.failures;
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: 4 jobs mean 3 extra threads, and 0 or less
    // means the caller alone.
    for (int i = 1; i < std::max(1, settings.jobs); ++i) workers.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must finish before it returns.
    for (auto& t : workers) t.join();
    return report;
}

bool WebBundle::writePlainPicture(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    if (!readFile(from, bytes)) return false;
    Stored s = unwrap(std::move(bytes), kPngSignature, sizeof kPngSignature);
    return !s.plain.empty() && writeFile(to, s.plain);
}

}  // namespace webassets
