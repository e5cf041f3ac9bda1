#include "LevelFile.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/data/Uncompress.h"

namespace {

bool parse(const char* begin, const char* end, Json::Value& out, std::string& error) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    return reader->parse(begin, end, &out, &error);
}

}  // namespace

bool LevelFile::load(const std::string& path, Json::Value& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string plainError;
    if (parse(bytes.data(), bytes.data() + bytes.size(), out, plainError)) return true;
    std::vector<uint8_t> inflated;
    if (Uncompress::uncompressData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), inflated)) {
        const char* text = reinterpret_cast<const char*>(inflated.data());
        size_t length = inflated.size();
        while (length > 0 && text[length - 1] == '\0') --length;  // zero fill past the stream
        if (parse(text, text + length, out, error)) return true;
        return false;
    }
    error = "neither JSON nor a compressed data file: " + plainError;
    return false;
}
