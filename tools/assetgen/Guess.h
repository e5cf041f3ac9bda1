#pragma once

#include <string>

#include "Manifest.h"

namespace art {

// The pictogram a file name talks about ("shop2/fire_big.png" -> "fire"), or "".
std::string iconForName(const std::string& path);

// A list entry for a picture the content documents name but the list does not: its look is
// read from the words of its name.
Entry guessImage(const std::string& path);

}  // namespace art
