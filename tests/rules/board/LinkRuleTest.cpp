/*
 * Builds small boards from text art and checks which pairs of tiles can be joined, by which path,
 * and which candidate path wins when several exist. A link here has at most two turns and may run
 * through the empty outer ring of the art, unless '#' blocks wall it. Most tests go through
 * linkText, which runs isLink and reduces the found path to its key points, so an expected text of
 * two, three or four points means zero, one or two turns.
 */
#include <gtest/gtest.h>

#include "BoardArt.h"
#include "game/rules/board/LinkRule.h"

namespace {

// Key points of the path found from a to b, or "not linked".
std::string linkText(const Board& b, BoardCell a, BoardCell c) {
    // The order of the ends matters: swapping them can give a different path, as the two detour
    // cases show.
    LinkRule::Path path;
    if (!LinkRule(b).isLink(a, c, path)) return "not linked";
    return cellsText(LinkRule::keyPoints(path));
}

}  // namespace

// A raw path writes each segment with both its ends, so a corner appears twice. Here segments of
// 2, 3 and 2 cells give seven points.
TEST(LinkRule, PathsListEverySegmentsEndsAndTurnsTwice) {
    Board b = boardFromArt({
        "......",
        ".aba..",
        "......",
    });
    LinkRule::Path path;
    ASSERT_TRUE(LinkRule(b).isLink({1, 1}, {3, 1}, path));
    // Blocked straight: the detour through the ring row above, the nearest border.
    EXPECT_EQ(cellsText(path), "(1,1) (1,0) (1,0) (2,0) (3,0) (3,0) (3,1)");
    // keyPoints merges the doubled corners and drops (2,0), which lies inside the middle segment,
    // leaving four points.
    EXPECT_EQ(cellsText(LinkRule::keyPoints(path)), "(1,1) (1,0) (3,0) (3,1)");
}

TEST(LinkRule, FoundPathsFollowTheSearchOrder) {
    // The blocks at (2,1) and (1,2) close the right and lower sides of the first a, so it can only
    // leave upwards or to the left, and both one-turn corners are cut off.
    const std::vector<std::string> detour = {
        ".......",
        ".a#....",
        ".#.....",
        ".....a.",
        ".......",
    };
    const struct { std::vector<std::string> art; BoardCell a, b; const char* expected; } cases[] = {
        {{"......", ".aa...", "......"}, {1, 1}, {2, 1}, "(1,1) (2,1)"},
        {{"......", ".a....", "......", ".a....", "......"}, {1, 3}, {1, 1}, "(1,3) (1,1)"},
        // One turn: the corner in the first tile's column is tried first.
        {{"......", ".a....", "......", "...a..", "......"}, {1, 1}, {3, 3}, "(1,1) (1,3) (3,3)"},
        {{"......", ".a....", ".#....", "...a..", "......"}, {1, 1}, {3, 3}, "(1,1) (3,1) (3,3)"},
        // Middle segment on a row between the two tiles.
        {{"......", ".a#...", "......", ".#.a..", "......"}, {1, 1}, {3, 3}, "(1,1) (1,2) (3,2) (3,3)"},
        // A tile in the middle row: through the row above it.
        {{".......", ".......", ".aba...", ".......", ".......", "......."}, {1, 2}, {3, 2},
         "(1,2) (1,1) (3,1) (3,2)"},
        // The outward detour depends on which tile was selected first.
        {detour, {1, 1}, {5, 3}, "(1,1) (0,1) (0,3) (5,3)"},
        {detour, {5, 3}, {1, 1}, "(5,3) (5,0) (1,0) (1,1)"},
    };
    for (auto& c : cases) {
        Board b = boardFromArt(c.art);
        EXPECT_EQ(linkText(b, c.a, c.b), c.expected) << cellKey(c.a) << " " << cellKey(c.b);
    }
}

TEST(LinkRule, WhatStandsBetweenDecidesAStraightLink) {
    // The ring is walled so only the straight path could join the pair.
    struct Case { const char* name; void (*prepare)(BoardTile&); bool linked; };
    const Case cases[] = {
        {"empty cell", nullptr, true},
        {"tile being removed", [](BoardTile& t) { t.status = TileStatus::Removing; }, true},
        {"other picture", [](BoardTile&) {}, false},
        {"block", [](BoardTile& t) { t.type = BoardTile::kBlock; }, false},
        {"iced", [](BoardTile& t) { t.setCover(CoverKind::Ice, "i.png"); }, false},
        {"freezing", [](BoardTile& t) { t.setCover(CoverKind::Freezing, "104.png"); }, false},
        {"frozen", [](BoardTile& t) { t.setCover(CoverKind::Frozen, "105.png"); }, false},
    };
    for (auto& c : cases) {
        Board b = boardFromArt({"#####", "#a.a#", "#####"});
        // A fresh board for each case: the pair stands at x 1 and 3, and the cell (2,1) between
        // them stays empty when prepare is null.
        if (c.prepare) {
            BoardTile t;
            t.gnp = b.gnpOf({2, 1});
            // The picture differs from the pair's 'a', so the tile in between can never be taken
            // for a partner.
            t.id = 'z';
            c.prepare(t);
            b.place(t);
        }
        EXPECT_EQ(linkText(b, {1, 1}, {3, 1}) != "not linked", c.linked) << c.name;
    }
}

TEST(LinkRule, OnlyMatchingUsableTilesPair) {
    struct Case { const char* name; void (*spoil)(BoardTile&); };
    const Case cases[] = {
        {"other picture", [](BoardTile& t) { t.id = 'q'; }},
        {"block", [](BoardTile& t) { t.type = BoardTile::kBlock; }},
        {"being removed", [](BoardTile& t) { t.status = TileStatus::Removing; }},
        {"iced", [](BoardTile& t) { t.setCover(CoverKind::Ice, "i.png"); }},
        {"frozen", [](BoardTile& t) { t.setCover(CoverKind::Frozen, "105.png"); }},
    };
    // The two tiles touch, so no path can be in the way and a refusal can only come from the state
    // of the second one. isLinkPlus and isLink must both refuse.
    for (auto& c : cases) {
        Board b = boardFromArt({"....", ".aa.", "...."});
        b.edit(b.handleAt({2, 1}), c.spoil);
        EXPECT_FALSE(LinkRule(b).isLinkPlus({1, 1}, {2, 1})) << c.name;
        EXPECT_EQ(linkText(b, {1, 1}, {2, 1}), "not linked") << c.name;
    }
    // Shells, bonus and hidden covers and a freezing tile still pair.
    for (CoverKind cover : {CoverKind::Shell, CoverKind::Bonus, CoverKind::Hidden, CoverKind::Freezing}) {
        // Freezing differs by role: such a tile may be one end of a pair, yet the test above shows
        // that it stops a link running across it.
        Board b = boardFromArt({"....", ".aa.", "...."});
        b.setCover(b.handleAt({2, 1}), cover, "c.png");
        EXPECT_TRUE(LinkRule(b).isLinkPlus({1, 1}, {2, 1})) << idOf(cover);
    }
    // A tile does not pair with itself, and an empty cell is no partner.
    Board b = boardFromArt({"....", ".a..", "...."});
    EXPECT_EQ(linkText(b, {1, 1}, {1, 1}), "not linked");
    EXPECT_FALSE(LinkRule(b).isLinkPlus({1, 1}, {2, 1}));
}

// Each tile is open only towards its own corner of the ring. The shortest way round, for example
// (1,1) (1,0) (4,0) (4,3) (3,3), turns three times.
TEST(LinkRule, ConnectionsNeedingThreeTurnsAreRefused) {
    Board b = boardFromArt({
        ".....",
        ".a#..",
        ".#.#.",
        "..#a.",
        ".....",
    });
    EXPECT_EQ(linkText(b, {1, 1}, {3, 3}), "not linked");
    EXPECT_EQ(linkText(b, {3, 3}, {1, 1}), "not linked");
}

TEST(LinkRule, TopRowPairsLinkThroughTheRingWhenAllBetweenIsFull) {
    Board b = boardFromArt({
        ".......",
        ".abcda.",
        ".bcdbc.",
        ".......",
    });
    EXPECT_EQ(linkText(b, {1, 1}, {5, 1}), "(1,1) (1,0) (5,0) (5,1)");
}
