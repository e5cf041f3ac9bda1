#pragma once

#include "engine/math/Geometry.h"
#include "game/rules/board/LevelSetup.h"

// Where a level's board sits on the screen: its lower-left cell corner in design coordinates, for
// the visible area the director reports now. The board page and the layers drawn over the board
// (fog) place their cells from it.
class BoardPlacement {
public:
    static eng::Vec2 corner(const LevelSetup::Settings& settings);
};
