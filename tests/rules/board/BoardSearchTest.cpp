#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <set>

#include "BoardArt.h"
#include "bench/DesktopPeerCheck.h"
#include "engine/base/Random.h"
#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/Hazards.h"
#include "game/rules/board/LinkResolution.h"
#include "game/rules/board/LinkRule.h"
#include "game/rules/board/Movement.h"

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
        return !t || t->status == TileStatus::Removing;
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
                t.status = TileStatus::Removing;
            } else if (r < 14) {
                t.setCover(CoverKind::Ice, "i");
            } else if (r < 17) {
                t.setCover(CoverKind::Freezing, "104.png");
            } else if (r < 20) {
                t.setCover(CoverKind::Frozen, "105.png");
            } else if (r < 24) {
                t.setCover(CoverKind::Shell, "s");
            }
            b.place(t);
        }
    return b;
}

int pick(int n) { return int(eng::Random::next() % unsigned(n)); }

// A deal for the agreement runs: 3 x 3 to 18 x 22 with the ring, pictures dealt in equal
// numbers of copies (one to eight), blocks, tiles being removed and every cover. One deal in
// four fills the board so no two equal pictures touch and no side shows a picture twice, which
// leaves it dead-locked unless a cover or a gap opens a path.
Board dealtBoard() {
    const int columns = 3 + pick(16), rows = 3 + pick(20);
    Board b(columns, rows);
    const int inner = (columns - 2) * (rows - 2);
    const bool deadlocked = pick(4) == 0;
    const int copies = 1 + pick(8);
    const int fill = deadlocked ? 100 : 30 + pick(71);
    const int offsets[] = {0, 0, 0, 100000, -7};
    const int offset = offsets[pick(5)];
    std::vector<int> ids(b.cellCount(), -1);
    auto clash = [&](int x, int y, int p) {
        if (ids[b.gnpOf({x - 1, y})] == p || ids[b.gnpOf({x, y - 1})] == p) return true;
        for (int k = 1; k <= columns - 2; ++k)
            if ((y == 1 && ids[b.gnpOf({k, 1})] == p) || (y == rows - 2 && ids[b.gnpOf({k, rows - 2})] == p))
                return true;
        for (int k = 1; k <= rows - 2; ++k)
            if ((x == 1 && ids[b.gnpOf({1, k})] == p) || (x == columns - 2 && ids[b.gnpOf({columns - 2, k})] == p))
                return true;
        return false;
    };
    const int pictures = std::max(1, inner / copies);
    std::vector<int> left(pictures, copies);
    for (int y = 1; y <= rows - 2; ++y)
        for (int x = 1; x <= columns - 2; ++x) {
            if (pick(100) >= fill) continue;
            int p = pick(pictures);
            if (deadlocked) {
                std::vector<int> options;
                for (int q = 0; q < pictures; ++q)
                    if (left[q] > 0 && !clash(x, y, q)) options.push_back(q);
                if (options.empty()) continue;
                p = options[pick(int(options.size()))];
                --left[p];
            }
            ids[b.gnpOf({x, y})] = p;
            BoardTile t;
            t.gnp = b.gnpOf({x, y});
            t.id = offset + p;
            const int r = pick(100);
            if (r < 4) {
                t.type = BoardTile::kBlock;
            } else if (r < 8) {
                t.status = TileStatus::Removing;
            } else if (r < 11) {
                t.setCover(CoverKind::Ice, "i");
            } else if (r < 14) {
                t.setCover(CoverKind::Freezing, "104.png");
            } else if (r < 16) {
                t.setCover(CoverKind::Frozen, "105.png");
            } else if (r < 19) {
                t.setCover(CoverKind::Shell, "s");
            } else if (r < 21) {
                t.setCover(CoverKind::Bonus, "b");
            } else if (r < 23) {
                t.setCover(CoverKind::Hidden, "h");
            }
            b.place(t);
        }
    return b;
}

// One change the rules make: link the first pair (and let removed tiles go, sliding the lines
// in a movement mode), shuffle, freeze, thaw or spawn.
void playOneStep(Board& b) {
    const int what = pick(6);
    if (what <= 1) {
        auto pair = BoardSearch::firstLinkableFast(b, BoardSearch::Among::Live);
        if (!pair) return;
        LinkResolution r(b);
        LinkRule::Path path;
        r.link(b.cellOfTile(pair->first), b.cellOfTile(pair->second), path);
        if (what == 1) return;  // the removed tiles still stand, passable
        std::set<int> columns, rows;
        for (int h : b.boardOrder())
            if (b.tile(h).status == TileStatus::Removing) {
                columns.insert(b.cellOfTile(h).x);
                rows.insert(b.cellOfTile(h).y);
                b.erase(h);
            }
        Movement::movementByID(b, pick(35), columns, rows);
    } else if (what == 2) {
        BoardSearch::shuffleFree(b);
    } else if (what == 3) {
        Hazards::scheduleFreeze(b, 1 + pick(3));
    } else if (what == 4) {
        for (int h : b.boardOrder())
            if (b.tile(h).coverIs(CoverKind::Frozen) || b.tile(h).coverIs(CoverKind::Ice)) {
                b.clearCover(h);
                break;
            }
    } else {
        for (auto [gnp, picture] : Hazards::scheduleMushroom(b, 1 + pick(3), 6).tiles) {
            BoardTile t;
            t.gnp = gnp;
            t.id = picture;
            b.place(t);
        }
    }
}

// Release builds run the full hundred thousand deals; sanitized debug builds, where the literal
// search is many times slower, a seeded share of them. PAIRBURST_AGREEMENT_DEALS overrides.
int agreementDeals() {
    if (const char* n = std::getenv("PAIRBURST_AGREEMENT_DEALS"); n && *n) return std::atoi(n);
#ifdef NDEBUG
    return 100000;
#else
    return 10000;
#endif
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
    b.setCover(b.handleAt({1, 2}), CoverKind::Ice, "i");
    b.setCover(b.handleAt({2, 2}), CoverKind::Freezing, "104.png");
    b.setCover(b.handleAt({3, 2}), CoverKind::Shell, "s");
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
    b.setCover(b.handleAt({1, 2}), CoverKind::Ice, "i");  // an iced b stays where it is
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
        EXPECT_TRUE(b.tileAt({1, 2})->coverIs(CoverKind::Ice));
    }
    EXPECT_GE(shuffles, 1);
    EXPECT_LT(shuffles, 50);
}

TEST(BoardSearch, OneFreeTileNeverFindsAPair) {
    Board b = boardFromArt({".....", ".aa..", "....."});
    b.setCover(b.handleAt({2, 1}), CoverKind::Frozen, "105.png");
    auto free = BoardSearch::freeSet(b);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_FALSE(BoardSearch::firstLinkableLiteral(b, free));
    EXPECT_FALSE(BoardSearch::firstLinkableFast(b, free));
    BoardSearch::shuffleFree(b);  // shuffling one tile moves nothing: the check retries
    EXPECT_EQ(artOf(b)[1], ".aa..");
}

TEST(BoardSearch, BombPairsIgnoreOrHonourCoversAsEachItemDoes) {
    Board b = boardFromArt({"......", ".abab.", "......"});
    b.setCover(b.handleAt({1, 1}), CoverKind::Ice, "i");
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
    EXPECT_EQ(BoardSearch::bombPartner(b, b.handleAt({3, 1})), b.handleAt({1, 1}));
    Board lone = boardFromArt({"....", ".ab.", "...."});
    EXPECT_EQ(BoardSearch::bombPartner(lone, lone.handleAt({1, 1})), -1);
}

TEST(BoardSearch, FastLiteralAndDesktopPeerAgreeOnDealtAndPlayedBoards) {
    eng::Random::seed(26);
    const int deals = agreementDeals();
    int linkable = 0, peerMisses = 0, played = 0;
    for (int deal = 0; deal < deals; ++deal) {
        Board b = dealtBoard();
        // Every eighth deal is also played on for a few steps: the compact state must follow.
        const int steps = deal % 8 == 0 ? 4 : 0;
        for (int step = 0; step <= steps; ++step) {
            if (step > 0) {
                playOneStep(b);
                ++played;
            }
            ASSERT_TRUE(b.compactMatchesRecords()) << "deal " << deal << " step " << step;
            for (auto among : {BoardSearch::Among::Free, BoardSearch::Among::Live}) {
                const auto set = among == BoardSearch::Among::Free ? BoardSearch::freeSet(b) : BoardSearch::liveSet(b);
                const auto literal = BoardSearch::firstLinkableLiteral(b, set);
                const auto fast = BoardSearch::firstLinkableFast(b, among);
                ASSERT_EQ(literal, fast) << "deal " << deal << " step " << step;
                ASSERT_EQ(literal, BoardSearch::firstLinkableFast(b, set)) << "deal " << deal << " step " << step;
                if (among == BoardSearch::Among::Live) continue;
                linkable += literal.has_value();
                const bool peer = DesktopPeerCheck(b).firstLinkable().has_value();
                // The peer's path tests are sound, so it never finds what is not there; it may
                // miss a pair only where a picture has more free copies than it lists.
                ASSERT_FALSE(peer && !literal) << "deal " << deal << " step " << step;
                if (literal && !peer) {
                    ++peerMisses;
                    ASSERT_GT(DesktopPeerCheck::mostFreeCopies(b), DesktopPeerCheck::kCopies)
                        << "deal " << deal << " step " << step;
                }
            }
        }
    }
    // Both answers were met often, and the peer's four-copy limit did show.
    EXPECT_GT(linkable, deals / 4);
    EXPECT_LT(linkable, deals + played);
    EXPECT_GT(peerMisses, 0);
}

TEST(BoardSearch, CompactStateFollowsEveryKindOfChange) {
    Board b = boardFromArt({
        "......",
        ".ab#a.",
        ".b~ab.",
        "......",
    });
    EXPECT_TRUE(b.compactMatchesRecords());
    const auto& k = b.compact();
    const int a = b.handleAt({1, 1});
    auto passable = [&k](int x, int y) { return ((k.rowPass[y] >> x) & 1) != 0 && ((k.columnPass[x] >> y) & 1) != 0; };
    EXPECT_TRUE(passable(2, 2));   // being removed
    EXPECT_FALSE(passable(3, 1));  // block
    EXPECT_NE(k.picture[b.gnpOf({1, 1})], 0);
    EXPECT_EQ(k.picture[b.gnpOf({3, 1})], 0);
    b.setCover(a, CoverKind::Ice, "i");
    EXPECT_EQ(k.picture[b.gnpOf({1, 1})], 0);
    EXPECT_TRUE(b.compactMatchesRecords());
    b.clearCover(a);
    b.setCover(b.handleAt({4, 2}), CoverKind::Freezing, "104.png");
    EXPECT_TRUE(b.compactMatchesRecords());
    b.edit(b.handleAt({4, 1}), [](BoardTile& t) { t.id = 'b'; });
    EXPECT_TRUE(b.compactMatchesRecords());
    b.setStatus(a, TileStatus::Removing);
    EXPECT_TRUE(passable(1, 1));
    b.erase(b.handleAt({2, 2}));
    b.relocate({{b.handleAt({2, 1}), b.gnpOf({1, 1})}, {b.handleAt({4, 1}), b.gnpOf({2, 1})}});
    EXPECT_TRUE(b.compactMatchesRecords());
    EXPECT_TRUE(passable(4, 1));
    BoardTile t;
    t.gnp = b.gnpOf({1, 1});  // over the tile being removed there
    t.id = 'z';
    b.place(t);
    EXPECT_TRUE(b.compactMatchesRecords());
    EXPECT_FALSE(passable(1, 1));
}

TEST(BoardSearch, FastCheckFindsPairsAmongManyCopiesAndOnWideBoards) {
    // Six copies of one picture, walled in; only the fifth and sixth in column order touch,
    // which the desktop peer, listing four, misses.
    Board b = boardFromArt({
        "#########",
        "#a#a#a#a#",
        "#########",
        "#a#b#b#a#",
        "#########",
    });
    b.erase(b.handleAt({7, 2}));
    const auto literal = BoardSearch::firstLinkableLiteral(b, BoardSearch::freeSet(b));
    ASSERT_TRUE(literal);
    EXPECT_EQ(BoardSearch::firstLinkableFast(b, BoardSearch::Among::Free), literal);
    EXPECT_EQ(b.cellOfTile(literal->first), (BoardCell{7, 1}));
    EXPECT_EQ(b.cellOfTile(literal->second), (BoardCell{7, 3}));
    EXPECT_FALSE(DesktopPeerCheck(b).firstLinkable());
    // A board wider than the masks hold gets the literal search, with the same answer.
    std::string wideRow(70, '.');
    Board wide = boardFromArt({wideRow, "." + std::string(68, '#') + ".", wideRow});
    BoardTile t;
    t.id = 'q';
    for (int x : {2, 66}) {
        wide.erase(wide.handleAt({x, 1}));
        t.gnp = wide.gnpOf({x, 1});
        wide.place(t);
    }
    EXPECT_FALSE(wide.compact().fits);
    EXPECT_EQ(BoardSearch::firstLinkableFast(wide, BoardSearch::Among::Free),
              BoardSearch::firstLinkableLiteral(wide, BoardSearch::freeSet(wide)));
    EXPECT_TRUE(BoardSearch::firstLinkableFast(wide, BoardSearch::Among::Free));
}
