#include <gtest/gtest.h>

#include "game/rules/level/ComboScore.h"

namespace {

int sum(const ComboScore::RemovalOutcome& o) {
    int s = 0;
    for (auto& p : o.scores) s += p.score;
    return s;
}

// Removes a pair of picture `id` and returns the outcome of its second tile.
ComboScore::RemovalOutcome pair(ComboScore& c, int id) {
    auto first = c.onTileRemoved(id, 10, 20);
    EXPECT_TRUE(first.scores.empty());
    return c.onTileRemoved(id, 30, 40);
}

}  // namespace

TEST(ComboScore, PointsTable) {
    const std::pair<int, int> table[] = {{-1, 0}, {0, 10}, {1, 10}, {2, 20}, {9, 90}, {10, 110}, {25, 110}};
    for (auto [combo, points] : table) EXPECT_EQ(ComboScore::pointsForCombo(combo), points) << combo;
}

TEST(ComboScore, FreshPairScoresTwiceAndAnnouncesComboOneWithSound) {
    ComboScore c;
    auto o = pair(c, 4);
    ASSERT_EQ(o.scores.size(), 2u);
    EXPECT_EQ(o.scores[0].score, 10);
    EXPECT_EQ(o.scores[0].position, "(10.000000,20.000000)");
    EXPECT_EQ(o.scores[1].score, 10);
    EXPECT_FALSE(o.showCombo);
    EXPECT_EQ(c.totalScore(), 20);
    auto t = c.tick();
    EXPECT_TRUE(t.comboChanged);
    EXPECT_EQ(t.combo, 1);
    EXPECT_EQ(t.comboSound, 1);
}

TEST(ComboScore, DifferentPicturesScoreNothing) {
    ComboScore c;
    EXPECT_TRUE(c.onTileRemoved(1, 0, 0).scores.empty());
    EXPECT_TRUE(c.onTileRemoved(2, 0, 0).scores.empty());
    EXPECT_EQ(c.totalScore(), 0);
    EXPECT_EQ(c.combo(), 0);
}

TEST(ComboScore, WindowHoldsExactly120FramesThenDrops) {
    ComboScore c;
    pair(c, 1);
    for (int i = 0; i < 121; ++i) c.tick();  // counter reaches 121 without a drop
    EXPECT_EQ(c.combo(), 1);
    auto second = pair(c, 2);  // still inside: combo 2, one pop-up, 40 points at the second tile
    EXPECT_TRUE(second.showCombo);
    EXPECT_EQ(second.combo, 2);
    EXPECT_EQ(second.comboPosition, "(10.000000,20.000000)");
    ASSERT_EQ(second.scores.size(), 1u);
    EXPECT_EQ(second.scores[0].score, 40);

    for (int i = 0; i < 121; ++i) c.tick();
    auto drop = c.tick();  // the 122nd frame without a pair ends the combo
    EXPECT_TRUE(drop.comboChanged);
    EXPECT_EQ(drop.combo, 0);
    EXPECT_EQ(drop.comboSound, 0);
    EXPECT_EQ(sum(pair(c, 3)), 20);  // a new fresh pair
}

TEST(ComboScore, TenthPairCountsATenComboWidensTheWindowAndScores220) {
    ComboScore c;
    ComboScore::RemovalOutcome last;
    for (int i = 0; i < 10; ++i) {
        last = pair(c, i);
        c.tick();
    }
    EXPECT_EQ(c.combo(), 10);
    EXPECT_EQ(c.tenComboTimes(), 1);
    EXPECT_EQ(c.comboWindowSeconds(), 5);
    EXPECT_EQ(sum(last), 220);
}

TEST(ComboScore, SilentStepsAndDisabledSounds) {
    ComboScore c;
    c.setComboSoundAllowed(false);  // the fire item or a bomb caused this pair
    pair(c, 1);
    auto t = c.tick();
    EXPECT_TRUE(t.comboChanged);
    EXPECT_EQ(t.comboSound, 0);
    EXPECT_TRUE(c.comboSoundAllowed());  // only that one step is silent
    pair(c, 2);
    EXPECT_EQ(c.tick().comboSound, 2);

    c.disableComboSounds();  // the pass-level scroll silences the rest of the level
    pair(c, 3);
    EXPECT_EQ(c.tick().comboSound, 0);
}

TEST(ComboScore, OutOfOrderRemovalsCountButScoreNothing) {
    ComboScore c;
    c.onTileRemoved(1, 0, 0);
    c.onTileRemoved(2, 0, 0);
    auto o = c.onTileRemoved(1, 0, 0);  // three positions pending when picture 1 completes
    EXPECT_TRUE(o.scores.empty());
    EXPECT_EQ(c.combo(), 1);
    EXPECT_EQ(c.totalScore(), 0);
}
