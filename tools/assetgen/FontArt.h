#pragma once

#include "Manifest.h"
#include "Output.h"

namespace art {

// Rasterizes printable ASCII in DejaVu Sans Bold into one page and writes the AngelCode text
// description beside it (both encoded, as the game's loaders expect).
bool makeBitmapFont(Output& out, const Entry& e);

}  // namespace art
