#pragma once

#include "Canvas.h"
#include "Manifest.h"

namespace art {

// Pictures of the ten-level challenge: the gift sack at the end of its road ("sack", "ready=1"
// for the won look), the marks along the road ("pathmark", "lit=1" once the level before is
// won), the level-10 button with its crown ("crownbtn"), the day clock of the entry dialog
// ("clock24") and the closing-time caption ("closesin"). False when the style is none of these.
bool drawTenLvArt(Canvas& c, const std::string& style, const Entry& e);

}  // namespace art
