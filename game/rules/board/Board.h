#pragma once

#include <utility>
#include <vector>

#include "game/rules/board/BoardCell.h"
#include "game/rules/board/BoardTile.h"

// The board as the rules see it: every tile by a stable handle, and a cell index answering
// "which tile stands here" in O(1). The level page keeps it in step with its tile nodes.
class Board {
public:
    Board() = default;
    Board(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }
    bool inside(BoardCell c) const { return c.x >= 0 && c.y >= 0 && c.x < columns_ && c.y < rows_; }
    bool inner(BoardCell c) const { return c.x >= 1 && c.y >= 1 && c.x <= columns_ - 2 && c.y <= rows_ - 2; }
    int gnpOf(BoardCell c) const { return c.y * columns_ + c.x; }
    BoardCell cellOf(int gnp) const { return {gnp % columns_, gnp / columns_}; }

    // Puts a tile on the cell of its tile number and returns its handle. A tile already
    // standing there (one being removed) stays alive but no longer owns the cell.
    int place(const BoardTile& t);
    // The tile leaves the board.
    void erase(int handle);
    // Moves tiles together (a permutation or a packed line): every tile leaves its cell
    // before any arrives, so tiles may trade places.
    void relocate(const std::vector<std::pair<int, int>>& handleToGnp);

    bool alive(int handle) const { return handle >= 0 && handle < int(tiles_.size()) && alive_[handle]; }
    BoardTile& tile(int handle) { return tiles_[handle]; }
    const BoardTile& tile(int handle) const { return tiles_[handle]; }
    int handleAt(int gnp) const { return gnp >= 0 && gnp < int(cells_.size()) ? cells_[gnp] : -1; }
    // The handle on every cell (-1 for none), cellCount() of them, for scans over the whole board.
    const int* cellHandles() const { return cells_.data(); }
    // Every tile by handle, alive or not (see alive()).
    const BoardTile* tileData() const { return tiles_.data(); }
    int handleAt(BoardCell c) const { return inside(c) ? cells_[gnpOf(c)] : -1; }
    const BoardTile* tileAt(BoardCell c) const;
    BoardTile* tileAt(BoardCell c);
    BoardCell cellOfTile(int handle) const { return cellOf(tiles_[handle].gnp); }

    // Handles of the tiles standing on cells, in board order (ascending tile number).
    std::vector<int> boardOrder() const;
    // Inner cells' tile numbers, column by column.
    std::vector<int> usableCells() const;

    // Inner 4-neighbours (left, right, up, down) and 8-neighbours (left, up-left, up,
    // up-right, right, down-right, down, down-left) of an inner cell, appended as cells.
    void get4Point(BoardCell c, std::vector<BoardCell>& out) const;
    void get8Point(BoardCell c, std::vector<BoardCell>& out) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cells_;
    std::vector<BoardTile> tiles_;
    std::vector<bool> alive_;
};
