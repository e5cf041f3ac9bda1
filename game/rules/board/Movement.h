#pragma once

#include <set>
#include <utility>
#include <vector>

#include "game/rules/board/Board.h"

// Tile slides after removals: every touched row (or column) the level's mode names packs
// its usable tiles against one end, or each half against its outer or inner end.
class Movement {
public:
    struct Move {
        int handle;
        int fromGnp;
        int toGnp;
    };
    // One line's moves; tile numbers change once the whole line has been handled.
    using LinePass = std::vector<Move>;

    // Plans the pass for `mode` over the touched lines and applies it to the board, line by
    // line. Returns the moved tiles, line by line, rows then columns in ascending order.
    static std::vector<LinePass> movementByID(Board& b, int mode, const std::set<int>& touchedColumns,
                                              const std::set<int>& touchedRows);

private:
    enum class Toward { Low, High };
    static void pack(Board& b, bool row, int line, int lo, int hi, Toward toward, LinePass& out);
};
