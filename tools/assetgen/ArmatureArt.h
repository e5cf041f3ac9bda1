#pragma once

#include "Manifest.h"
#include "Output.h"

namespace art {

// Writes one skeletal-animation export (plain JSON) and the encoded part images it names,
// in a folder named after the export beside it.
bool makeArmature(Output& out, const Entry& e);

}  // namespace art
