#pragma once

#include "engine/math/Geometry.h"

// One level's board on the screen: equal cells, with the one-cell empty ring around the
// inner cells included. Names a place three ways: cell position (column, row from the
// top-left), tile number (row * columns + column) and cell centre (design units, y up).
class Grid {
public:
    Grid() = default;
    Grid(eng::Vec2 maxGp, eng::Vec2 start, float w, float h);

    eng::Vec2 GnpToGp(int n) const;
    // Logs "error : GP across" for a position off the board but still converts it.
    int GpToGnp(eng::Vec2 p) const;
    eng::Vec2 GpToGCP(eng::Vec2 p) const;
    eng::Vec2 GetOriginGcp() const;

    int getXMaxGp() const { return static_cast<int>(maxGp_.x); }
    int getYMaxGp() const { return static_cast<int>(maxGp_.y); }
    float getPerGridWidth() const { return w_; }
    float getPerGridHeight() const { return h_; }
    eng::Vec2 getStartPosition() const { return start_; }

private:
    eng::Vec2 maxGp_;
    eng::Vec2 start_;
    eng::Vec2 origin_;
    float w_ = 0.f;
    float h_ = 0.f;
};
