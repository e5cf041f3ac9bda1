#include <gtest/gtest.h>

#include "BoardArt.h"
#include "engine/base/Random.h"
#include "game/rules/board/Hazards.h"

TEST(Hazards, MushroomSpawnsPairsIntoEmptyUsableCellsOnly) {
    Board b = boardFromArt({
        "......",
        ".a....",
        ".cd.e.",
        "......",
    });
    eng::Random::seed(11);
    auto spawn = Hazards::scheduleMushroom(b, 2, 3);
    EXPECT_TRUE(spawn.playSound);
    ASSERT_EQ(spawn.tiles.size(), 4u);  // the four empty inner cells
    std::set<int> cells;
    for (auto [gnp, picture] : spawn.tiles) {
        EXPECT_LT(b.handleAt(gnp), 0);
        EXPECT_TRUE(b.inner(b.cellOf(gnp)));
        EXPECT_LT(picture, 3);
        cells.insert(gnp);
    }
    EXPECT_EQ(cells.size(), spawn.tiles.size());
    EXPECT_EQ(spawn.tiles[0].second, spawn.tiles[1].second);  // tiles come in matching pairs
    EXPECT_EQ(spawn.tiles[2].second, spawn.tiles[3].second);
}

TEST(Hazards, MushroomRefusesOddCellsAndAnEmptyCatalogue) {
    const struct { std::vector<std::string> art; int dui, pictures; bool sound; size_t tiles; } cases[] = {
        {{".....", ".a...", ".bc..", "....."}, 2, 3, false, 0},  // three empty cells: odd, nothing
        {{".....", ".abe.", ".cdf.", "....."}, 2, 3, true, 0},   // a full board still plays the sound
        {{".....", ".....", ".....", "....."}, 1, 0, true, 0},   // no pictures to draw from
        {{".....", ".a...", ".bc..", "....."}, 1, 2, true, 2},
    };
    for (auto& c : cases) {
        Board b = boardFromArt(c.art);
        eng::Random::seed(5);
        auto spawn = Hazards::scheduleMushroom(b, c.dui, c.pictures);
        EXPECT_EQ(spawn.playSound, c.sound);
        EXPECT_EQ(spawn.tiles.size(), c.tiles);
    }
}

TEST(Hazards, FreezeNeedsTwoFreeNeighboursAndNoCoveredTileAround) {
    Board b = boardFromArt({
        ".......",
        ".abc.d.",
        ".efg.hi",
        ".......",
    });
    b.setCover(b.handleAt({3, 2}), CoverKind::Frozen, "105.png");  // g frozen
    std::vector<BoardCell> list;
    struct Case { BoardCell c; bool four, eight; };
    const Case cases[] = {
        {{1, 1}, true, true},    // b and e free, nothing covered around
        {{2, 1}, true, false},   // g (diagonal) is covered
        {{2, 2}, false, false},  // g beside it
        {{4, 2}, false, false},  // an empty cell beside the frozen g
        {{5, 1}, false, false},  // d has only one free neighbour (h)
    };
    for (auto& c : cases) {
        EXPECT_EQ(Hazards::get4UsablePoint(b, c.c, list), c.four) << cellKey(c.c);
        EXPECT_EQ(Hazards::get8UsablePoint(b, c.c, list), c.eight) << cellKey(c.c);
    }
    Hazards::get4UsablePoint(b, {1, 1}, list);
    EXPECT_EQ(cellsText(list), "(2,1) (1,2)");

    eng::Random::seed(9);
    auto frozen = Hazards::scheduleFreeze(b, 5);
    // Only a and e qualify at first; freezing one makes the other a covered neighbour.
    ASSERT_EQ(frozen.size(), 1u);
    BoardCell c = b.cellOfTile(frozen[0]);
    EXPECT_TRUE(c == (BoardCell{1, 1}) || c == (BoardCell{1, 2})) << cellKey(c);
    EXPECT_TRUE(b.tile(frozen[0]).coverIs(CoverKind::Freezing));
}

TEST(Hazards, OvixBuffMakesTheFirstUsablePairABuffedBonusPair) {
    Board b = boardFromArt({"......", ".abab.", "......"});
    b.setCover(b.handleAt({1, 1}), CoverKind::Ice, "ice.png");
    b.setCover(b.handleAt({2, 1}), CoverKind::Hidden, "hidden.png");
    auto [i, j] = Hazards::buffOvix(b);
    ASSERT_GE(i, 0);
    EXPECT_EQ(b.cellOfTile(i), (BoardCell{2, 1}));  // the iced a is passed over
    EXPECT_EQ(b.cellOfTile(j), (BoardCell{4, 1}));
    for (int h : {i, j}) {
        EXPECT_EQ(b.tile(h).id, Hazards::kOvixId);
        EXPECT_TRUE(b.tile(h).coverIs(CoverKind::Bonus));
        EXPECT_TRUE(b.tile(h).buffOvix);
    }
    // Shelled tiles are passed over: taking one shelled c with a plain one would leave the
    // other shelled c with a single partner for its two links.
    Board shelled = boardFromArt({".....", ".c.c.", ".c.c.", "....."});
    shelled.setCover(shelled.handleAt({1, 1}), CoverKind::Shell, "100.png");
    shelled.setCover(shelled.handleAt({1, 2}), CoverKind::Shell, "100.png");
    auto [p, q] = Hazards::buffOvix(shelled);
    ASSERT_GE(p, 0);
    EXPECT_EQ(cellsText({shelled.cellOfTile(p), shelled.cellOfTile(q)}), "(3,1) (3,2)");
    EXPECT_TRUE(shelled.tileAt({1, 1})->coverIs(CoverKind::Shell));
    EXPECT_TRUE(shelled.tileAt({1, 2})->coverIs(CoverKind::Shell));
    Board none = boardFromArt({".....", ".ab..", "....."});
    EXPECT_EQ(Hazards::buffOvix(none), std::make_pair(-1, -1));
    EXPECT_EQ(none.tileAt({1, 1})->id, 'a');
}

TEST(Hazards, EasyBuffMergesUpToFivePicturesInCatalogueOrder) {
    Board b = boardFromArt({".........", ".abcdefg.", ".gfedcba.", "........."});
    b.setCover(b.handleAt({1, 1}), CoverKind::Ice, "ice.png");  // covers play no part
    std::vector<int> catalogue = {'g', 'a', 'z', 'b', 'c', 'd', 'e', 'f'};
    auto changed = Hazards::buffEasy(b, catalogue);
    EXPECT_EQ(changed.size(), 10u);
    EXPECT_EQ(artOf(b)[1], std::string(".") + char(131) + char(131) + char(131) + char(131) + "ef" + char(131) + ".");
    EXPECT_EQ(b.tileAt({1, 1})->image, "131.png");

    Board few = boardFromArt({".....", ".abb.", ".a...", "....."});
    EXPECT_EQ(Hazards::buffEasy(few, {'a', 'b'}).size(), 4u);
}
