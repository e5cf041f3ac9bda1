#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "BoardArt.h"
#include "engine/base/Random.h"
#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/LinkRule.h"

namespace {

// Breadth-first search over (cell, direction, turns): does a path with at most two turns
// join a and b over passable cells? Written apart from the link rule on purpose.
bool bfsLinked(const Board& b, BoardCell a, BoardCell target) {
    const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
    std::vector<std::array<int, 4>> best(b.cellCount(), {9, 9, 9, 9});
    struct State { BoardCell c; int d, turns; };
    std::deque<State> q;
    auto passable = [&](BoardCell c) {
        const BoardTile* t = b.tileAt(c);
        return !t || t->status == 1;
    };
    for (int d = 0; d < 4; ++d) q.push_back({a, d, 0});
    while (!q.empty()) {
        State s = q.front();
        q.pop_front();
        for (int nd = 0; nd < 4; ++nd) {
            int turns = s.turns + (nd != s.d);
            if (turns > 2) continue;
            BoardCell n{s.c.x + dx[nd], s.c.y + dy[nd]};
            if (!b.inside(n)) continue;
            if (n == target) return true;
            if (!passable(n) || best[b.gnpOf(n)][nd] <= turns) continue;
            best[b.gnpOf(n)][nd] = turns;
            if (nd == s.d) q.push_front({n, nd, turns});
            else q.push_back({n, nd, turns});
        }
    }
    return false;
}

// Every step of a found path moves to a neighbour or repeats a turn; the cells walked
// between the two tiles are passable; there are at most three segments.
void expectValidPath(const Board& b, const LinkRule::Path& p, BoardCell a, BoardCell c) {
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p.front(), a);
    EXPECT_EQ(p.back(), c);
    EXPECT_LE(LinkRule::keyPoints(p).size(), 4u);
    LinkRule rule(b);
    for (size_t i = 1; i < p.size(); ++i) {
        int step = std::abs(p[i].x - p[i - 1].x) + std::abs(p[i].y - p[i - 1].y);
        EXPECT_LE(step, 1);
        if (i + 1 < p.size()) {
            EXPECT_TRUE(rule.isLink(p[i]));
        }
    }
}

Board randomBoard(int columns, int rows) {
    Board b(columns, rows);
    // From sparse to full: full boards are where only touching tiles and the ring link.
    int fill = 30 + eng::Random::next() % 71;
    int pictures = 2 + eng::Random::next() % 12;
    // Picture ids are small numbers in shipped levels; any other number must work the same.
    const int offsets[] = {0, 0, 0, 100000, -7};
    const int offset = offsets[eng::Random::next() % 5];
    for (int y = 1; y <= rows - 2; ++y)
        for (int x = 1; x <= columns - 2; ++x) {
            if (int(eng::Random::next() % 100) >= fill) continue;
            BoardTile t;
            t.gnp = b.gnpOf({x, y});
            t.id = offset + int(eng::Random::next() % pictures);
            int r = eng::Random::next() % 100;
            if (r < 5) {
                t.type = BoardTile::kBlock;
            } else if (r < 10) {
                t.status = 1;
            } else if (r < 14) {
                t.setCover(101, "i");
            } else if (r < 17) {
                t.setCover(104, "104.png");
            } else if (r < 20) {
                t.setCover(105, "105.png");
            } else if (r < 24) {
                t.setCover(100, "s");
            }
            b.place(t);
        }
    return b;
}

}  // namespace

TEST(BoardSearch, LiteralAndFastAgreeAndPathsMatchAnIndependentSearch) {
    eng::Random::seed(20261223);
    for (int round = 0; round < 400; ++round) {
        int columns = 3 + eng::Random::next() % 14, rows = 3 + eng::Random::next() % 18;
        Board b = randomBoard(columns, rows);
        using Among = BoardSearch::Among;
        for (Among among : {Among::Free, Among::Live}) {
            const auto set = among == Among::Free ? BoardSearch::freeSet(b) : BoardSearch::liveSet(b);
            const auto literal = BoardSearch::firstLinkableLiteral(b, set);
            for (const auto& fast :
                 {BoardSearch::firstLinkableFast(b, set), BoardSearch::firstLinkableFast(b, among)}) {
                ASSERT_EQ(literal.has_value(), fast.has_value()) << "round " << round;
                if (literal) {
                    EXPECT_EQ(*literal, *fast)
                        << "round " << round << (among == Among::Free ? " free" : " live");
                }
            }
        }
        LinkRule rule(b);
        auto live = BoardSearch::liveSet(b);
        for (int i : live)
            for (int j : live) {
                BoardCell a = b.cellOfTile(i), c = b.cellOfTile(j);
                if (i == j || !rule.isLinkPlus(a, c)) continue;
                LinkRule::Path path;
                bool linked = rule.isLink(a, c, path);
                ASSERT_EQ(linked, bfsLinked(b, a, c)) << "round " << round << " " << cellKey(a) << cellKey(c);
                if (linked) expectValidPath(b, path, a, c);
            }
    }
}

TEST(BoardSearch, SetsSkipBlocksRemovalsAndLockedTiles) {
    Board b = boardFromArt({".....", ".a#~.", ".bcd.", "....."});
    b.tileAt({1, 2})->setCover(101, "i");
    b.tileAt({2, 2})->setCover(104, "104.png");
    b.tileAt({3, 2})->setCover(100, "s");
    auto cells = [&](const std::vector<int>& hs) {
        std::vector<BoardCell> out;
        for (int h : hs) out.push_back(b.cellOfTile(h));
        return cellsText(out);
    };
    EXPECT_EQ(cells(BoardSearch::liveSet(b)), "(1,1) (1,2) (2,2) (3,2)");
    EXPECT_EQ(cells(BoardSearch::freeSet(b)), "(1,1) (3,2)");
}

TEST(BoardSearch, DeadlockShuffleTradesOnlyFreeTilesAndFindsAPair) {
    // A checkerboard of two pictures walled in: nothing links until the shuffle helps.
    Board b = boardFromArt({
        "######",
        "#ab#a#",
        "#b#ab#",
        "######",
    });
    b.tileAt({1, 2})->setCover(101, "i");  // an iced b stays where it is
    ASSERT_FALSE(BoardSearch::firstLinkableFast(b, BoardSearch::freeSet(b)));
    auto before = artOf(b);
    eng::Random::seed(7);
    int shuffles = 0;
    while (!BoardSearch::firstLinkableFast(b, BoardSearch::freeSet(b)) && shuffles < 50) {
        BoardSearch::shuffleFree(b);
        ++shuffles;
        auto now = artOf(b);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                if (before[y][x] == '#') {
                    EXPECT_EQ(now[y][x], '#');
                }
        EXPECT_EQ(b.tileAt({1, 2})->id, 'b');
        EXPECT_TRUE(b.tileAt({1, 2})->coverIs(101));
    }
    EXPECT_GE(shuffles, 1);
    EXPECT_LT(shuffles, 50);
}

TEST(BoardSearch, OneFreeTileNeverFindsAPair) {
    Board b = boardFromArt({".....", ".aa..", "....."});
    b.tileAt({2, 1})->setCover(105, "105.png");
    auto free = BoardSearch::freeSet(b);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_FALSE(BoardSearch::firstLinkableLiteral(b, free));
    EXPECT_FALSE(BoardSearch::firstLinkableFast(b, free));
    BoardSearch::shuffleFree(b);  // shuffling one tile moves nothing: the check retries
    EXPECT_EQ(artOf(b)[1], ".aa..");
}

TEST(BoardSearch, BombPairsIgnoreOrHonourCoversAsEachItemDoes) {
    Board b = boardFromArt({"......", ".abab.", "......"});
    b.tileAt({1, 1})->setCover(101, "i");
    // Fire: same picture, both usable and unlocked; the iced a is skipped.
    auto fire = BoardSearch::firstMatchingPair(b);
    ASSERT_TRUE(fire);
    EXPECT_EQ(b.cellOfTile(fire->first), (BoardCell{2, 1}));
    // The board-wide bomb takes the iced pair too.
    auto all = BoardSearch::firstSamePicturePair(b);
    ASSERT_TRUE(all);
    EXPECT_EQ(b.cellOfTile(all->first), (BoardCell{1, 1}));
    EXPECT_EQ(b.cellOfTile(all->second), (BoardCell{3, 1}));
    // The bomb item's partner may be iced; a lone picture has none.
    EXPECT_EQ(BoardSearch::bombPartner(b, b.handleAt(BoardCell{3, 1})), b.handleAt(BoardCell{1, 1}));
    Board lone = boardFromArt({"....", ".ab.", "...."});
    EXPECT_EQ(BoardSearch::bombPartner(lone, lone.handleAt(BoardCell{1, 1})), -1);
}
