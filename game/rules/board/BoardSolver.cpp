/*
 * Plays its own copy of the board until the live set is empty or shuffling stops helping. Each
 * turn links one pair, erases the tiles marked Removing, then hands their columns and rows to the
 * movement pass. A turn without a pair shuffles instead and moves nothing.
 */
#include "game/rules/board/BoardSolver.h"

#include <set>

#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/LinkResolution.h"
#include "game/rules/board/Movement.h"

BoardSolver::Result BoardSolver::solve(Board board, int movementID, int maxShuffles) {
    Result r;
    std::set<int> columns, rows;
    int stuck = 0;
    for (;;) {
        if (BoardSearch::liveSet(board).empty()) {
            r.cleared = true;
            return r;
        }
        auto pair = BoardSearch::firstLinkableFast(board, BoardSearch::Among::Live);
        if (!pair) {
            // With maxShuffles 200 the 201st failed search in a row returns, leaving cleared false
            // but keeping the pairs linked so far.
            if (++stuck > maxShuffles) return r;
            BoardSearch::shuffleFree(board);
            ++r.shuffles;
            continue;
        }
        stuck = 0;
        BoardCell a = board.cellOfTile(pair->first), b = board.cellOfTile(pair->second);
        r.pairs.push_back({a, b});
        LinkResolution resolution(board);
        LinkRule::Path path;
        resolution.link(a, b, path);
        for (int h : board.boardOrder()) {
            if (board.tile(h).status != TileStatus::Removing) continue;
            BoardCell c = board.cellOfTile(h);
            columns.insert(c.x);
            rows.insert(c.y);
            board.erase(h);
        }
        if (movementID != 0) {
            Movement::movementByID(board, movementID, columns, rows);
            columns.clear();
            rows.clear();
        }
    }
}
