#include "LevelFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/storage/JsonParse.h"
#include "game/data/Uncompress.h"

bool LevelFile::isCompressed(const std::vector<uint8_t>& bytes) {
    // A compressed data file is a 4-byte length and a zlib stream; the stream's two header
    // bytes (deflate, a window of at most 32 KB, a check that makes them a multiple of 31)
    // tell it apart. The length bytes are any value, so they say nothing.
    if (bytes.size() < 6) return false;
    const unsigned cmf = bytes[4], flg = bytes[5];
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

bool LevelFile::load(const std::string& path, Json::Value& out, std::string& error) {
    out = Json::Value();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read";
        return false;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<uint8_t> inflated;
    if (isCompressed(bytes)) {
        if (!Uncompress::uncompressData(bytes.data(), bytes.size(), inflated)) {
            error = "damaged compressed data file";
            return false;
        }
        text = std::string_view(reinterpret_cast<const char*>(inflated.data()), inflated.size());
        while (!text.empty() && text.back() == '\0') text.remove_suffix(1);  // zero fill past the stream
    }
    if (!eng::parseJson(text, path, out)) {
        error = isCompressed(bytes) ? "compressed data file does not hold JSON" : "not JSON (nor a compressed data file)";
        return false;
    }
    if (!out.isObject()) {
        out = Json::Value();
        error = "not a level document (not a JSON object)";
        return false;
    }
    return true;
}
