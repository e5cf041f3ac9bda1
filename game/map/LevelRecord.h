#pragma once

#include <string>
#include <vector>

// One level button of a map cell, as the world map hands it to the cell that draws it.
struct LevelRecord {
    std::string position;  // point string in picture coordinates, origin top left
    std::string image;     // the cell's background picture
    int level = 0;
    std::string cellKey;   // "map_%d" of the cell
};

using MapCell = std::vector<LevelRecord>;
