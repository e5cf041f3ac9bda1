#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/rules/board/BoardCell.h"
#include "game/rules/board/BoardTile.h"

// The board as the rules see it: every tile by a stable handle, and a cell index answering
// "which tile stands here" in O(1). The level page keeps it in step with its tile nodes.
// Tiles change only through the board, which keeps a compact copy of what the board check
// reads (see Compact) in step with every change.
class Board {
public:
    // What the board check reads, kept per cell and as bit sets, so the check never walks the
    // tile records. Kept only while the board is at most 64 columns by 64 rows (`fits`).
    // Candidates are the tiles that may pair at all: ordinary, on the board, not iced or frozen.
    struct Compact {
        bool fits = false;
        int words = 0;                      // 64-bit words of a set over the tile numbers
        std::vector<uint16_t> picture;      // per cell: 1 + picture number of a candidate, else 0
        std::vector<uint8_t> x, y;          // per cell: its column and row
        std::vector<uint64_t> rowPass;      // per row, bit x: a path may cross cell (x, y)
        std::vector<uint64_t> columnPass;   // per column, bit y: the same
        std::vector<uint64_t> candidates;   // cells of candidates
        std::vector<uint64_t> freezing;     // cells of candidates under the freezing cover
        std::vector<uint64_t> paired;       // cells of candidates whose picture has another one
        std::vector<uint64_t> open;         // cells with a passable cell beside them (4-neighbours)
        std::vector<uint64_t> touching;     // cells of candidates with the same picture right or below
        std::vector<uint64_t> cellsOf;      // per picture number, `words` words: its candidates
        std::vector<int> count;             // candidates per picture number
    };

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

    // Changes to one tile's record; a handle of a tile that is gone is ignored.
    void setStatus(int handle, TileStatus status);
    void setCover(int handle, CoverKind kind, std::string image);
    void clearCover(int handle);
    // Any other change (picture, buff flags): `change` edits the record in place, then the
    // compact state catches up. It must not move the tile (relocate does).
    template <class Change>
    void edit(int handle, Change&& change) {
        if (!alive(handle)) return;
        change(tiles_[handle]);
        refresh(tiles_[handle].gnp);
    }

    bool alive(int handle) const { return handle >= 0 && handle < int(tiles_.size()) && alive_[handle]; }
    const BoardTile& tile(int handle) const { return tiles_[handle]; }
    int handleAt(int gnp) const { return gnp >= 0 && gnp < int(cells_.size()) ? cells_[gnp] : -1; }
    int handleAt(BoardCell c) const { return inside(c) ? cells_[gnpOf(c)] : -1; }
    const BoardTile* tileAt(BoardCell c) const;
    BoardCell cellOfTile(int handle) const { return cellOf(tiles_[handle].gnp); }

    const Compact& compact() const { return compact_; }
    // The compact state rebuilt from the tile records equals the kept one (debug checks).
    bool compactMatchesRecords() const;

    // Handles of the tiles standing on cells, in board order (ascending tile number).
    std::vector<int> boardOrder() const;
    // Inner cells' tile numbers, column by column.
    std::vector<int> usableCells() const;

    // Inner 4-neighbours (left, right, up, down) and 8-neighbours (left, up-left, up,
    // up-right, right, down-right, down, down-left) of an inner cell, appended as cells.
    void get4Point(BoardCell c, std::vector<BoardCell>& out) const;
    void get8Point(BoardCell c, std::vector<BoardCell>& out) const;

private:
    // Brings the compact state of one cell in line with the tile that owns it.
    void refresh(int gnp);
    // The picture number of an id, numbering new ids; -1 when numbers run out.
    int pictureNumber(int id);
    void addCandidate(int gnp, int picture);
    void removeCandidate(int gnp, int picture);
    void refreshOpen(int gnp);
    void refreshTouching(int gnp);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> cells_;
    std::vector<BoardTile> tiles_;
    std::vector<bool> alive_;
    Compact compact_;
    std::unordered_map<int, int> pictureNumbers_;  // picture id -> picture number
};
