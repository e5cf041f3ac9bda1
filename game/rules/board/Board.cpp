#include "game/rules/board/Board.h"

#include <algorithm>

#include "engine/base/Log.h"

Board::Board(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)), cells_(columns_ * rows_, -1) {}

int Board::place(const BoardTile& t) {
    if (t.gnp < 0 || t.gnp >= cellCount()) {
        eng::log("error : tile off the board %d", t.gnp);
        return -1;
    }
    int h = int(tiles_.size());
    tiles_.push_back(t);
    alive_.push_back(true);
    cells_[t.gnp] = h;
    return h;
}

void Board::erase(int handle) {
    if (!alive(handle)) return;
    int gnp = tiles_[handle].gnp;
    if (gnp >= 0 && gnp < cellCount() && cells_[gnp] == handle) cells_[gnp] = -1;
    alive_[handle] = false;
}

void Board::relocate(const std::vector<std::pair<int, int>>& handleToGnp) {
    for (auto [h, to] : handleToGnp) {
        if (!alive(h)) continue;
        int from = tiles_[h].gnp;
        if (cells_[from] == h) cells_[from] = -1;
    }
    for (auto [h, to] : handleToGnp) {
        if (!alive(h) || to < 0 || to >= cellCount()) continue;
        tiles_[h].gnp = to;
        cells_[to] = h;
    }
}

const BoardTile* Board::tileAt(BoardCell c) const {
    int h = handleAt(c);
    return h < 0 ? nullptr : &tiles_[h];
}

BoardTile* Board::tileAt(BoardCell c) {
    int h = handleAt(c);
    return h < 0 ? nullptr : &tiles_[h];
}

std::vector<int> Board::boardOrder() const {
    std::vector<int> out;
    for (int h : cells_)
        if (h >= 0) out.push_back(h);
    return out;
}

std::vector<int> Board::usableCells() const {
    std::vector<int> out;
    for (int x = 1; x <= columns_ - 2; ++x)
        for (int y = 1; y <= rows_ - 2; ++y) out.push_back(gnpOf({x, y}));
    return out;
}

void Board::get4Point(BoardCell c, std::vector<BoardCell>& out) const {
    if (!inner(c)) return;
    if (c.x > 1) out.push_back({c.x - 1, c.y});
    if (c.x + 1 < columns_ - 1) out.push_back({c.x + 1, c.y});
    if (c.y > 1) out.push_back({c.x, c.y - 1});
    if (c.y + 1 < rows_ - 1) out.push_back({c.x, c.y + 1});
}

void Board::get8Point(BoardCell c, std::vector<BoardCell>& out) const {
    if (!inner(c)) return;
    static constexpr int kDx[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int kDy[] = {0, -1, -1, -1, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
        BoardCell n{c.x + kDx[i], c.y + kDy[i]};
        if (inner(n)) out.push_back(n);
    }
}
