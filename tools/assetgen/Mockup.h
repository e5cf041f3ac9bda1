#pragma once

#include <string>

#include "Output.h"

namespace art {

// Review pictures of whole screens (title, a level with its HUD, the pause dialog) put together
// from the written pictures at the places the screens use, so the art can be judged as a set.
// Not part of the game's assets.
bool writeMockups(const Output& out, const std::string& contentDir, const std::string& filePrefix);

}  // namespace art
