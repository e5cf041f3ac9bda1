#pragma once

#include <string>

#include "Manifest.h"

namespace art {

// Adds list entries for every picture the configuration and level documents under `contentDir`
// name and the list lacks: map pictures (with their level-button points), level backgrounds,
// shop and reward pictures, tile pictures, and frames of the map's frame-loop decorations.
void addContentReferences(Manifest& list, const std::string& contentDir);

}  // namespace art
