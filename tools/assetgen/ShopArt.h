#pragma once

#include <string>

#include "Canvas.h"
#include "Manifest.h"

namespace art {

// The shop's own pictures: offer packs that grow with their number, gift-bag banners that fill a
// list row, their sparkle frames, the free-coin strip and the price buttons. False when the style
// is not one of them.
bool drawShopImage(Canvas& c, const std::string& style, const Entry& e);

}  // namespace art
