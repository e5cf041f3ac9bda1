#pragma once

#include <memory>
#include <string>

#include "Canvas.h"

namespace art {

// One tall world-map picture; index 1..7 picks the land (a journey upward: meadow, beach,
// forest, candy hills, snow, desert, night sky). `positions` are the level-button points of
// the picture in design coordinates (y up), "x,y;x,y;..."; the path runs through them.
std::unique_ptr<Canvas> drawMapPicture(int index, int w, int h, const std::string& positions);

}  // namespace art
