/*
 * Builds the byte-level inputs of the data tests, plain, encoded or compressed, and moves them to
 * and from files unchanged.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Uncompress.h"

inline std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

/* The temporary stream closes at the end of the statement, so the file is complete when the caller
   reads it. */
inline void writeBytes(const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                static_cast<std::streamsize>(b.size()));
}

/* A file that cannot be opened reads as empty. */
inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/* EncrpyData works in place, so the text is copied first. */
inline std::vector<uint8_t> encoded(const std::string& text) {
    std::vector<uint8_t> b = bytesOf(text);
    CEncrpyDecrpyMgr::EncrpyData(b.data(), b.size());
    return b;
}

inline std::vector<uint8_t> compressed(const std::string& text) {
    return Uncompress::compressData(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
