/*
 * Checks how the tiles left after a removal slide together, depending on a numeric mode and on the
 * columns and rows that lost a tile. afterPass reads a '~' in the art as a removed tile, notes its
 * column and row, erases it, runs Movement::movementByID and returns the board as art again. In
 * the tables, modes 1 to 17 that move anything shift tiles along rows, and modes 18 to 34 along
 * columns.
 */
#include <gtest/gtest.h>

#include "BoardArt.h"
#include "game/rules/board/Movement.h"

namespace {

// Runs one pass with every line of the art touched that holds a '~' (a removed tile).
std::vector<std::string> afterPass(std::vector<std::string> art, int mode) {
    Board b = boardFromArt(art);
    // Both sets come from the art, since an erased tile leaves no trace on the board from which
    // the touched lines could be found later.
    std::set<int> columns, rows;
    for (int y = 0; y < int(art.size()); ++y)
        for (int x = 0; x < int(art[y].size()); ++x)
            if (art[y][x] == '~') {
                columns.insert(x);
                rows.insert(y);
            }
    // The removed tiles are gone by the time the pass runs.
    for (int h : b.boardOrder())
        if (b.tile(h).status == TileStatus::Removing) b.erase(h);
    Movement::movementByID(b, mode, columns, rows);
    return artOf(b);
}

}  // namespace

TEST(Movement, RowModesPackTouchedRowsOnly) {
    // 9 columns: inner x 1..7; 7 rows: inner y 1..5, upper half 1..2, lower half 4..5.
    const std::vector<std::string> board = {
        ".........",
        ".a~b.c...",
        ".d.e.f.g.",
        ".h~i..j..",
        ".k.l..m~.",
        ".n..o~.p.",
        ".........",
    };
    // Rows 1, 3, 4 and 5 are touched; row 2 has gaps but lost no tile, so it stays. Modes 1 and 7
    // pack all touched rows left or right, 2 and 3 only the upper or lower half, 4 and 10 only the
    // even row 4. Mode 13 sends odd rows left and even rows right, while 14 and 15 send the two
    // halves opposite ways and leave middle row 3 alone.
    const struct { int mode; std::vector<std::string> expected; } cases[] = {
        {1, {".........", ".abc.....", ".d.e.f.g.", ".hij.....", ".klm.....", ".nop.....", "........."}},
        {2, {".........", ".abc.....", ".d.e.f.g.", ".h.i..j..", ".k.l..m..", ".n..o..p.", "........."}},
        {3, {".........", ".a.b.c...", ".d.e.f.g.", ".h.i..j..", ".klm.....", ".nop.....", "........."}},
        {4, {".........", ".a.b.c...", ".d.e.f.g.", ".h.i..j..", ".klm.....", ".n..o..p.", "........."}},
        {7, {".........", ".....abc.", ".d.e.f.g.", ".....hij.", ".....klm.", ".....nop.", "........."}},
        {10, {".........", ".a.b.c...", ".d.e.f.g.", ".h.i..j..", ".....klm.", ".n..o..p.", "........."}},
        {13, {".........", ".abc.....", ".d.e.f.g.", ".hij.....", ".....klm.", ".nop.....", "........."}},
        {14, {".........", ".abc.....", ".d.e.f.g.", ".h.i..j..", ".....klm.", ".....nop.", "........."}},
        {15, {".........", ".....abc.", ".d.e.f.g.", ".h.i..j..", ".klm.....", ".nop.....", "........."}},
        // Halves: x 1..3 and 5..7, x 4 never moves.
        {16, {".........", ".ab....c.", ".d.e.f.g.", ".hi....j.", ".kl....m.", ".n..o..p.", "........."}},
        {17, {".........", "..ab.c...", ".d.e.f.g.", "..hi.j...", "..kl.m...", "...nop...", "........."}},
        {5, board},
        {0, board},
        {35, board},
    };
    for (auto& c : cases) {
        auto expected = c.expected;
        if (c.expected == board)  // no move: only the removed tiles are gone
            for (auto& row : expected)
                for (auto& ch : row)
                    if (ch == '~') ch = '.';
        EXPECT_EQ(afterPass(board, c.mode), expected) << "mode " << c.mode;
    }
}

TEST(Movement, ColumnModesPackTouchedColumnsAndBlocksSlideToo) {
    const std::vector<std::string> board = {
        ".......",
        ".a.b~..",
        ".~.#...",
        ".c.~.e.",
        ".d.f...",
        ".......",
    };
    // Columns 1, 3 and 4 are touched, but column 4 holds nothing else, and e in column 5 stays
    // put. In mode 24 the block slides down from row 2 to 3 and b follows from row 1 to 2.
    const struct { int mode; std::vector<std::string> expected; } cases[] = {
        {18, {".......", ".a.b...", ".c.#...", ".d.f.e.", ".......", "......."}},
        {24, {".......", ".......", ".a.b...", ".c.#.e.", ".d.f...", "......."}},
        // Rows 1..2 and 3..4 are the halves of a six-row board.
        {33, {".......", ".a.b...", "...#...", ".c...e.", ".d.f...", "......."}},
        {34, {".......", "...b...", ".a.#...", ".c.f.e.", ".d.....", "......."}},
        {21, {".......", ".a.b...", ".~.#...", ".c.~.e.", ".d.f...", "......."}},  // no even touched column
        {27, {".......", ".a.b...", ".~.#...", ".c.~.e.", ".d.f...", "......."}},
    };
    for (auto& c : cases) {
        // Modes 21 and 27 repeat the input art, whose '~' cells are empty once afterPass has
        // erased them.
        auto expected = c.expected;
        for (auto& row : expected)
            for (auto& ch : row)
                if (ch == '~') ch = '.';
        EXPECT_EQ(afterPass(board, c.mode), expected) << "mode " << c.mode;
    }
}

TEST(Movement, TilesBeingRemovedAreGapsAndMovesReportOldAndNewNumbers) {
    // Unlike in afterPass, the removed tile is still on the board here, and the pass must treat
    // its cell as free.
    Board b = boardFromArt({".....", ".~ab.", "....."});
    int a = b.handleAt({2, 1});
    auto passes = Movement::movementByID(b, 1, {1}, {1});
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].size(), 2u);
    EXPECT_EQ(passes[0][0].handle, a);
    // On this board of five columns, (2,1) has number 1 * 5 + 2 = 7 and its new cell (1,1) has 6.
    EXPECT_EQ(passes[0][0].fromGnp, 7);
    EXPECT_EQ(passes[0][0].toGnp, 6);
    EXPECT_EQ(b.handleAt({1, 1}), a);  // the moved tile owns the cell now
    EXPECT_EQ(artOf(b)[1], ".ab..");
    // Nothing touched: no pass at all.
    EXPECT_TRUE(Movement::movementByID(b, 1, {}, {1}).empty());
}
