#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

// Reads a level document, plain JSON (comments allowed) or a compressed data file.
class LevelFile {
public:
    // False with a message in `error` when the file cannot be read or parsed, or holds no
    // JSON object.
    static bool load(const std::string& path, Json::Value& out, std::string& error);
    // Whether the bytes are a compressed data file, decided by the zlib header after the
    // length field (never by whether the bytes happen to parse as JSON).
    static bool isCompressed(const std::vector<uint8_t>& bytes);
};
