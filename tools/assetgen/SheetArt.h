#pragma once

#include <vector>

#include "Manifest.h"
#include "Output.h"

namespace art {

// Packs every "frames" entry of one sheet into a texture and writes the sprite-frame list
// (plain property list, TexturePacker layout) and the encoded texture beside it.
bool makeSheet(Output& out, const std::string& sheetPath, const std::vector<const Entry*>& frames);

// Particle description (plain property list) and its encoded texture.
bool makeParticle(Output& out, const Entry& e);

// Frame names of a "frames" entry, expanded.
std::vector<std::string> frameNames(const Entry& e);

}  // namespace art
