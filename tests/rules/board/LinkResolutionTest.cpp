#include <gtest/gtest.h>

#include "BoardArt.h"
#include "engine/base/Random.h"
#include "game/rules/board/LinkResolution.h"

namespace {

// The steps as "(x,y):kind" for a readable comparison.
std::string stepsText(const Board& b, const LinkResolution& r) {
    std::string s;
    for (auto& st : r.steps()) {
        if (!s.empty()) s += " ";
        if (st.kind == LinkAction::SilentCombo) {
            s += "silent";
            continue;
        }
        s += cellKey(b.cellOfTile(st.handle)) + ":" +
             (st.kind == LinkAction::Linked ? std::string("link") : std::to_string(idOf(st.kind)));
    }
    return s;
}

}  // namespace

TEST(LinkResolution, PlainPairIsRemovedAndTheBoardKeepsTheRest) {
    Board b = boardFromArt({".....", ".aab.", "....."});
    LinkResolution r(b);
    LinkRule::Path path;
    ASSERT_TRUE(r.link({1, 1}, {2, 1}, path));
    EXPECT_EQ(stepsText(b, r), "(1,1):link (2,1):link");
    EXPECT_EQ(artOf(b)[1], ".~~b.");
    EXPECT_FALSE(LinkResolution(b).link({3, 1}, {3, 1}, path));
}

TEST(LinkResolution, ShellBreaksFirstAndTheTileStays) {
    Board b = boardFromArt({".....", ".aa..", "....."});
    b.setCover(b.handleAt({2, 1}), CoverKind::Shell, "shell.png");
    LinkRule::Path path;
    ASSERT_TRUE(LinkResolution(b).link({1, 1}, {2, 1}, path));
    EXPECT_EQ(b.tileAt({1, 1})->status, TileStatus::Removing);
    EXPECT_EQ(b.tileAt({2, 1})->status, TileStatus::OnBoard);
    EXPECT_FALSE(b.tileAt({2, 1})->hasCover);
}

TEST(LinkResolution, IceNextToEitherTileThawsOnceEvenBesideBoth) {
    Board b = boardFromArt({
        "......",
        ".aba..",
        ".cd...",
        "......",
    });
    b.setCover(b.handleAt({2, 1}), CoverKind::Ice, "ice.png");   // beside both removed tiles
    b.setCover(b.handleAt({1, 2}), CoverKind::Frozen, "105.png");   // beside the first
    b.setCover(b.handleAt({2, 2}), CoverKind::Freezing, "104.png");   // diagonal to the first: not a 4-neighbour
    LinkResolution r(b);
    LinkRule::Path path;
    // Straight is blocked by the iced b; the pair joins through the ring.
    ASSERT_TRUE(r.link({1, 1}, {3, 1}, path));
    EXPECT_EQ(stepsText(b, r), "(1,1):link (3,1):link (2,1):101 (1,2):105");
    EXPECT_FALSE(b.tileAt({2, 1})->hasCover);
    EXPECT_FALSE(b.tileAt({1, 2})->hasCover);
    EXPECT_TRUE(b.tileAt({2, 2})->coverIs(CoverKind::Freezing));
}

TEST(LinkResolution, BonusTileRemovesOneMorePairAndBuffedOnesCarryTheBombLook) {
    Board b = boardFromArt({
        "#######",
        "#aa.bb#",
        "#c.c..#",
        "#######",
    });
    for (BoardCell c : {BoardCell{1, 1}, BoardCell{2, 1}}) {
        b.setCover(b.handleAt(c), CoverKind::Bonus, "bonus.png");
        b.edit(b.handleAt(c), [](BoardTile& t) { t.buffOvix = true; });
    }
    eng::Random::seed(3);
    LinkResolution r(b);
    LinkRule::Path path;
    ASSERT_TRUE(r.link({1, 1}, {2, 1}, path));
    // Each bonus tile fires once: both remaining pairs go, silently, with the bomb look.
    std::string steps = stepsText(b, r);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 's'), 2) << steps;  // two "silent"
    for (BoardCell c : {BoardCell{4, 1}, BoardCell{5, 1}, BoardCell{1, 2}, BoardCell{3, 2}}) {
        EXPECT_EQ(b.tileAt(c)->status, TileStatus::Removing) << cellKey(c);
        EXPECT_TRUE(b.tileAt(c)->buffOvixBomb) << cellKey(c);
    }
}

TEST(LinkResolution, BonusWithoutAnotherPairRemovesOnlyThePair) {
    Board b = boardFromArt({".....", ".aab.", ".c...", "....."});
    b.setCover(b.handleAt({1, 1}), CoverKind::Bonus, "bonus.png");
    LinkResolution r(b);
    LinkRule::Path path;
    ASSERT_TRUE(r.link({1, 1}, {2, 1}, path));
    EXPECT_EQ(stepsText(b, r), "(1,1):link (2,1):link");
    EXPECT_EQ(b.tileAt({3, 1})->status, TileStatus::OnBoard);
}

TEST(LinkResolution, BombsPickTheirPairs) {
    // The bomb item takes an iced partner; a lone picture leaves the bomb armed.
    Board b = boardFromArt({"......", ".abca.", "......"});
    b.setCover(b.handleAt({4, 1}), CoverKind::Ice, "ice.png");
    LinkResolution bomb(b);
    EXPECT_FALSE(bomb.bombAt({2, 1}));
    EXPECT_TRUE(bomb.steps().empty());
    ASSERT_TRUE(bomb.bombAt({1, 1}));
    EXPECT_EQ(stepsText(b, bomb), "(1,1):4 (4,1):4");

    // Fire leaves locked pairs alone; the board-wide bomb clears them too.
    Board iced = boardFromArt({".....", ".aa..", ".bb..", "....."});
    iced.setCover(iced.handleAt({1, 1}), CoverKind::Ice, "ice.png");
    iced.setCover(iced.handleAt({2, 2}), CoverKind::Frozen, "105.png");
    EXPECT_FALSE(LinkResolution(iced).runBombAction(LinkAction::Fire));
    LinkResolution all(iced);
    while (all.runBombAction(LinkAction::SweepBomb)) {
    }
    // Thawing the neighbours of each removed pair reaches the removed tiles too.
    EXPECT_EQ(stepsText(iced, all), "(1,1):106 (2,1):106 (1,1):101 (2,2):105 (1,2):106 (2,2):106");
}

TEST(LinkResolution, RemovalsBreakAShellInsteadOfTakingTheTile) {
    // Three a's, one of them shelled: the bomb item and the fire must still clear them all.
    using Remove = bool (*)(LinkResolution&);
    const struct { const char* name; Remove remove; } cases[] = {
        {"bomb item", [](LinkResolution& r) { return r.bombAt({1, 1}); }},
        {"fire", [](LinkResolution& r) { return r.runBombAction(LinkAction::Fire); }},
    };
    for (auto& c : cases) {
        Board b = boardFromArt({"......", ".aa.a.", "......"});
        b.setCover(b.handleAt({1, 1}), CoverKind::Shell, "100.png");
        LinkResolution first(b);
        ASSERT_TRUE(c.remove(first)) << c.name;
        EXPECT_EQ(stepsText(b, first).substr(0, 11), "(1,1):link ") << c.name;
        EXPECT_EQ(artOf(b)[1], ".a~.a.") << c.name;
        EXPECT_FALSE(b.tileAt({1, 1})->hasCover) << c.name;
        LinkResolution second(b);
        ASSERT_TRUE(c.remove(second)) << c.name;
        EXPECT_EQ(artOf(b)[1], ".~~.~.") << c.name;
    }

    // The board-wide bomb takes a shelled tile at once.
    Board sweep = boardFromArt({"......", ".aa...", "......"});
    sweep.setCover(sweep.handleAt({1, 1}), CoverKind::Shell, "100.png");
    ASSERT_TRUE(LinkResolution(sweep).runBombAction(LinkAction::SweepBomb));
    EXPECT_EQ(artOf(sweep)[1], ".~~...");

    // The bonus pair a bonus tile draws breaks a shell too.
    eng::Random::seed(3);
    Board bonus = boardFromArt({".......", ".bbcc..", "......."});
    bonus.setCover(bonus.handleAt({1, 1}), CoverKind::Bonus, "102.png");
    bonus.setCover(bonus.handleAt({3, 1}), CoverKind::Shell, "100.png");
    LinkRule::Path path;
    LinkResolution r(bonus);
    ASSERT_TRUE(r.link({1, 1}, {2, 1}, path));
    EXPECT_EQ(artOf(bonus)[1], ".~~c~..");
    EXPECT_EQ(bonus.tileAt({3, 1})->status, TileStatus::OnBoard);
    EXPECT_FALSE(bonus.tileAt({3, 1})->hasCover);
}
