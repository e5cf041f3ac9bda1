#pragma once

#include <string>

#include "Canvas.h"

namespace art {

// Flat pictograms centred on (cx, cy) filling a square of `size`. Unknown names draw nothing
// and return false.
bool drawIcon(Canvas& c, const std::string& icon, double cx, double cy, double size);

// The mascot: a round, friendly creature with a sprout. `mood` 0 smile, 1 wink, 2 surprised.
void drawOvix(Canvas& c, double cx, double cy, double size, int mood = 0);

}  // namespace art
