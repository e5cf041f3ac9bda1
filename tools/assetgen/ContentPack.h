#pragma once

#include <string>
#include <vector>

#include "Output.h"

namespace art {

// Compressed data file: inflated length (uint32 little-endian) then one zlib stream.
std::vector<uint8_t> compressDataFile(const std::string& text);

// Packs content/config.json as game/config.json and every level document under content/levels/
// as game/<name>; returns the names written (relative to the asset folder).
std::vector<std::string> packContent(Output& out, const std::string& contentDir);

}  // namespace art
