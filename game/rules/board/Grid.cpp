/*
 * Converts between tile numbers, cell positions and cell centres; rows count downwards while y
 * grows upwards, hence the minus on y.
 */
#include "game/rules/board/Grid.h"

#include "engine/base/Log.h"

Grid::Grid(eng::Vec2 maxGp, eng::Vec2 start, float w, float h)
    : maxGp_(maxGp), start_(start), origin_(start.x + w / 2, start.y - h / 2), w_(w), h_(h) {}

eng::Vec2 Grid::GnpToGp(int n) const {
    int columns = getXMaxGp();
    // Guards the integer division below; with 10 columns, tile 23 is column 3, row 2.
    if (columns == 0) return {};
    return {static_cast<float>(n % columns), static_cast<float>(n / columns)};
}

int Grid::GpToGnp(eng::Vec2 p) const {
    // The negated range test also logs a NaN coordinate.
    if (!(p.x >= 0 && p.x < maxGp_.x && p.y >= 0 && p.y < maxGp_.y)) eng::log("error : GP across");
    return static_cast<int>(static_cast<float>(getXMaxGp()) * p.y + p.x);
}

eng::Vec2 Grid::GpToGCP(eng::Vec2 p) const { return {origin_.x + w_ * p.x, origin_.y - h_ * p.y}; }

eng::Vec2 Grid::GetOriginGcp() const { return {start_.x + w_ / 2, start_.y - h_ / 2}; }
