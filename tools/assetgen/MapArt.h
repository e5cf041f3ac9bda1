#pragma once

#include <memory>
#include <string>

#include "Canvas.h"

namespace art {

// One tall world-map picture; index 1..7 picks the land (a journey upward: meadow, beach,
// forest, candy hills, snow, desert, night sky). `positions` are the level-button points of
// the picture in its own coordinates (origin top left, y down, as the layout gives them),
// "x,y;x,y;..."; the road runs through them. Neighbouring pictures of one map meet without a
// seam (see seamClouds). With `roadEnds` the road stops at the last point (the challenge's gift
// bag) instead of running on into the next picture.
std::unique_ptr<Canvas> drawMapPicture(int index, int w, int h, const std::string& positions, bool roadEnds = false);

}  // namespace art
