#pragma once

#include <string>

#include <json/json.h>

// Reads a level document, plain JSON (comments allowed) or a compressed data file.
class LevelFile {
public:
    // False with a message in `error` when the file cannot be read or parsed.
    static bool load(const std::string& path, Json::Value& out, std::string& error);
};
