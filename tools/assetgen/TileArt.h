#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

// Tile body size in pixels; the level files scale tiles to their cells.
constexpr int kTileW = 72;
constexpr int kTileH = 80;
constexpr int kPictureSize = 60;

// The tile pictures: colour emoji chosen to differ in outline, not only in colour.
struct TilePicture {
    int id;
    const char* emoji;
    const char* what;
};
const std::vector<TilePicture>& tilePictures();

// part: body, base, block, icebase, shell, ice, bonus, cover103, freezing, frozen, merged, picture
void drawTilePart(Canvas& c, const std::string& part, const std::string& emoji);

}  // namespace art
