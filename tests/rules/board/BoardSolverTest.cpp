#include <gtest/gtest.h>

#include "BoardArt.h"
#include "engine/base/Random.h"
#include "game/rules/board/BoardSolver.h"

TEST(BoardSolver, ClearsThroughShufflesMovementAndThawsOrGivesUp) {
    eng::Random::seed(1);
    // Walled in, nothing links at first: only shuffles open it.
    Board walled = boardFromArt({"####", "#ab#", "#ba#", "####"});
    auto r = BoardSolver::solve(walled, 0);
    EXPECT_TRUE(r.cleared);
    EXPECT_GE(r.shuffles, 1);
    EXPECT_EQ(r.pairs.size(), 2u);

    // The iced b thaws when its neighbours go.
    Board iced = boardFromArt({".....", ".aab.", ".b...", "....."});
    iced.setCover(iced.handleAt({3, 1}), CoverKind::Ice, "ice.png");
    r = BoardSolver::solve(iced, 1);
    EXPECT_TRUE(r.cleared);
    ASSERT_EQ(r.pairs.size(), 2u);
    EXPECT_EQ(cellKey(r.pairs[0].first), "(1,1)");

    // A lone picture beside its iced twin can never go.
    Board stuck = boardFromArt({"......", ".a..a.", "......"});
    stuck.setCover(stuck.handleAt({4, 1}), CoverKind::Ice, "ice.png");
    r = BoardSolver::solve(stuck, 0, 5);
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(r.shuffles, 5);
}
