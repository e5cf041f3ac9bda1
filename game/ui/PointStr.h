#pragma once

#include <string>

#include "engine/math/Geometry.h"

// Points written as text: "(x,y)" in the configuration, "(%d,%d)" cell keys on the board.
// The first and last characters are brackets of any kind and are simply dropped.
class PointStr {
public:
    // (x, y) as floats; (0, 0) unless the text holds exactly two comma-separated pieces.
    static eng::Vec2 stringToPosition(const std::string& text);
    // The same with integer parsing.
    static eng::Vec2 stringToPositionInt(const std::string& text);
    // "(%d,%d)" with both coordinates truncated toward zero.
    static std::string positionToStringInt(const eng::Vec2& point);
};
