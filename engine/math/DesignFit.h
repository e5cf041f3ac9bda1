#pragma once

#include "engine/math/Geometry.h"

namespace eng {

// How the design area maps onto a frame of pixels. Frames as wide as the design's aspect ratio or
// wider keep the whole design height (fixed height: the visible width follows the frame); narrower
// frames keep the whole design width (fixed width: the visible height grows). Either way the
// visible area is centred on the design area, so the design area itself is always fully visible.
struct DesignFit {
    float scale = 1.f;   // pixels per design point
    Size visibleSize;    // design points shown
    Vec2 visibleOrigin;  // design point at the frame's bottom-left corner
    bool fixedWidth = false;

    static DesignFit of(const Size& design, const Size& frame);
};

}  // namespace eng
