#pragma once

#include <string>

#include <json/json.h>

// JSON file helpers over the engine's file reader and the byte cipher.
class Data {
public:
    // Writes `text` (exactly its bytes, encoded when `encode`) to writable folder + fileName,
    // replacing the file atomically. A failed write is logged and gives false.
    static bool writeJsonToFile(const std::string& text, const std::string& fileName, bool encode);

    // Reads folder + fileName with decode flag 0 (an encoded file arrives decoded), decodes once
    // more when `decodeAgain`, and parses the bytes up to the first zero byte. Missing file or
    // parse failure: the null value.
    static Json::Value readJsonData(const std::string& folder, const std::string& fileName, bool decodeAgain);

    // Reads folder + fileName as stored (decode flag 1), inflates it and parses it.
    // Missing file, failed inflation or parse failure: the null value.
    static Json::Value readJsonCompressData(const std::string& folder, const std::string& fileName);

    // Parses a raw block the way the readers do (up to the first zero byte).
    // `what` names the block in the log line of a failed parse.
    static Json::Value parseBlock(const unsigned char* data, std::size_t length, const std::string& what = "data");
    // Inflates a compressed data file held in memory and parses it.
    static Json::Value parseCompressedBlock(const unsigned char* data, std::size_t length,
                                            const std::string& what = "compressed data");

    // The styled text the save document is stored as.
    static std::string styledText(const Json::Value& value);
};
