#pragma once

#include <utility>
#include <vector>

#include "game/rules/board/Board.h"

// Plays a board to the end as the game's autoplay would: link the pair the hint finds,
// let the removed tiles go, run the level's movement pass, and shuffle the free tiles when
// nothing links. Timed hazards play no part.
class BoardSolver {
public:
    struct Result {
        bool cleared = false;
        std::vector<std::pair<BoardCell, BoardCell>> pairs;  // in the order linked
        int shuffles = 0;
    };

    // Gives up after `maxShuffles` shuffles in a row without a linkable pair.
    static Result solve(Board board, int movementID, int maxShuffles = 200);
};
