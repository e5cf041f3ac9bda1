/*
 * Reads JSON config and level files from a content folder, compresses each one and writes it
 * through Output under "game/", then returns the names that were written. A file that is missing,
 * unreadable or not written is simply left out of that list.
 */
#include "ContentPack.h"

#include "game/data/Uncompress.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace art {

std::vector<uint8_t> compressDataFile(const std::string& text) {
    return Uncompress::compressData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

static bool readText(const std::filesystem::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

std::vector<std::string> packContent(Output& out, const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> written;
    auto pack = [&](const fs::path& src, const std::string& rel) {
        std::string text;
        if (!readText(src, text)) return;
        auto data = compressDataFile(text);
        if (!data.empty() && out.writePlain(rel, data)) written.push_back(rel);
    };
    fs::path root(contentDir);
    std::error_code ec;
    if (fs::exists(root / "config.json", ec)) pack(root / "config.json", "game/config.json");
    fs::path levels = root / "levels";
    if (fs::is_directory(levels, ec)) {
        std::vector<fs::path> files;
        for (const auto& d : fs::directory_iterator(levels, ec))
            if (d.is_regular_file() && d.path().extension() == ".json") files.push_back(d.path());
        // Directory order is unspecified, so sorting keeps the packing order and the returned list
        // the same from run to run.
        std::sort(files.begin(), files.end());
        // The levels folder drops out of the name: "levels/a.json" becomes "game/a.json".
        for (const auto& f : files) pack(f, "game/" + f.filename().string());
    }
    return written;
}

}  // namespace art
