#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace eng {
class Node;
}  // namespace eng

// How a map's column of cell pictures sits on any screen. The column keeps the design width,
// so its level bubbles have the same scale as the buttons around them on every window; on a
// window wider than the design the column is centred and the sides show the cell's picture
// again as scenery without buttons.
class MapColumn {
public:
    // Map points per design point for cell pictures `pictureWidth` wide.
    static float scale(float pictureWidth);
    // The column's left edge in a view `viewWidth` wide, for a column `columnWidth` wide.
    static float left(float viewWidth, float columnWidth);
    // Puts `bar` (a cell's picture with its buttons, of content size `picture`, anchored at its
    // bottom-left corner and already scaled) into `cell` at the column's place in a view
    // `viewWidth` wide, with copies of `image` on both sides as far as the view goes.
    static void place(eng::Node* cell, eng::Node* bar, const eng::Size& picture, float viewWidth,
                      const std::string& image);
};
