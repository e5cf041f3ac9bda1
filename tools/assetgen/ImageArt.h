#pragma once

#include <memory>

#include "Canvas.h"
#include "Manifest.h"

namespace art {

// Draws one picture of the list from its style and settings.
std::unique_ptr<Canvas> drawImage(const Entry& e);

// Background scenery shared by the title, the loading cover and the level backgrounds.
void drawScenery(Canvas& c, const std::string& theme, int variant);

}  // namespace art
