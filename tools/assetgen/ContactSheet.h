#pragma once

#include <string>
#include <vector>

#include "Output.h"

namespace art {

// Every picture written, as a labelled thumbnail grid, for review at a glance. Names matching
// `skip` prefixes go to the second sheet (animation parts, font pages, sheet textures).
bool writeContactSheets(const Output& out, const std::string& mainFile, const std::string& partsFile);

}  // namespace art
