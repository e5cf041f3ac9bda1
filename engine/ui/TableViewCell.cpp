/*
 * Anchors a new cell at its lower left corner.
 */
#include "engine/ui/TableViewCell.h"

namespace eng {

bool TableViewCell::init() {
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace eng
