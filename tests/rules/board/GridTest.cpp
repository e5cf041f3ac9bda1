/*
 * Pins the mapping between cell positions, running cell numbers and screen centres, then the Board
 * lists built on cells: usable cells, neighbours and key text. Numbers run row by row, as y times
 * the column count plus x. The outermost ring of cells is not usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/rules/board/Board.h"
#include "game/rules/board/Grid.h"

namespace {

std::string g_lastLog;
void capture(const char* line) { g_lastLog = line; }

}  // namespace

TEST(Grid, ConversionsRoundTripAndCentresStepByCell) {
    Grid g({9, 11}, {100, 900}, 72, 80);
    EXPECT_EQ(g.getXMaxGp(), 9);
    EXPECT_EQ(g.getYMaxGp(), 11);
    // Half a cell in from the given corner: 100+36 and 900-40. Screen y falls as the row grows,
    // hence 780 for row 1.
    EXPECT_EQ(g.GetOriginGcp(), eng::Vec2(136, 860));
    EXPECT_EQ(g.GpToGCP({0, 0}), g.GetOriginGcp());
    EXPECT_EQ(g.GpToGCP({1, 0}), eng::Vec2(208, 860));
    EXPECT_EQ(g.GpToGCP({0, 1}), eng::Vec2(136, 780));
    EXPECT_EQ(g.GnpToGp(10), eng::Vec2(1, 1));
    for (int n = 0; n < 99; ++n) EXPECT_EQ(g.GpToGnp(g.GnpToGp(n)), n);
}

TEST(Grid, OffBoardPositionIsLoggedButStillConverted) {
    Grid g({9, 11}, {0, 0}, 72, 80);
    eng::setLogSink(capture);
    // The number is y*9+x even off the board, so (9,0) gives 9, the same as (0,1); only the log
    // tells them apart.
    const struct { eng::Vec2 p; int gnp; bool logged; } cases[] = {
        {{8, 10}, 98, false}, {{9, 0}, 9, true}, {{0, 11}, 99, true}, {{-1, 1}, 8, true}};
    for (auto& c : cases) {
        // Without this, a message left by the previous case would satisfy the next.
        g_lastLog.clear();
        EXPECT_EQ(g.GpToGnp(c.p), c.gnp);
        EXPECT_EQ(g_lastLog == "error : GP across", c.logged) << c.p.x << "," << c.p.y;
    }
    eng::setLogSink(nullptr);
}

TEST(Grid, UsableCellsRunColumnByColumnOverInnerCells) {
    // With 4 columns, 5 and 9 are (1,1) and (1,2). A side of 2 is all ring.
    EXPECT_EQ(Board(4, 4).usableCells(), (std::vector<int>{5, 9, 6, 10}));
    EXPECT_TRUE(Board(2, 7).usableCells().empty());
    EXPECT_TRUE(Board(7, 2).usableCells().empty());
}

TEST(Grid, NeighbourListsKeepToInnerCellsInTheirOrder) {
    Board b(5, 5);  // inner 1..3
    std::vector<BoardCell> four, eight;
    b.get4Point({2, 2}, four);
    EXPECT_EQ(four, (std::vector<BoardCell>{{1, 2}, {3, 2}, {2, 1}, {2, 3}}));
    b.get8Point({2, 2}, eight);
    EXPECT_EQ(eight, (std::vector<BoardCell>{{1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}}));
    four.clear();
    b.get4Point({1, 1}, four);
    EXPECT_EQ(four, (std::vector<BoardCell>{{2, 1}, {1, 2}}));
    four.clear();
    // The list stays empty although (1,2), right beside this cell, is an inner one.
    b.get4Point({0, 2}, four);  // the ring has no inner neighbours
    EXPECT_TRUE(four.empty());
}

TEST(Grid, CellKeysParseAsTheGameWritesThem) {
    BoardCell c;
    ASSERT_TRUE(parseCellKey("(3,5)", c));
    EXPECT_EQ(c, (BoardCell{3, 5}));
    EXPECT_EQ(cellKey({12, 7}), "(12,7)");
    for (const char* bad : {"", "()", "(3)", "(a,1)", "(1,)", "(1,2"}) EXPECT_FALSE(parseCellKey(bad, c)) << bad;
}
