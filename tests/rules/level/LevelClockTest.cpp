#include <gtest/gtest.h>

#include "game/rules/level/LevelClock.h"

namespace {
// Runs the clock until it leaves the Running state, returning that step.
LevelClock::Step runUntilEvent(LevelClock& c, int limit = 100000) {
    for (int i = 0; i < limit; ++i) {
        auto s = c.step();
        if (s != LevelClock::Step::Running) return s;
    }
    return LevelClock::Step::Running;
}
}  // namespace

TEST(LevelClock, StarsAtTheThresholds) {
    // 60 s level, two stars from 20 s left, three from 40 s left.
    struct Case {
        int usedSeconds, stars;
    } cases[] = {{0, 3}, {20, 3}, {21, 2}, {40, 2}, {41, 1}, {60, 1}, {61, 0}};
    for (auto c : cases)
        EXPECT_EQ(LevelClock::starsFor(60, 20, 40, c.usedSeconds * 60), c.stars) << c.usedSeconds;
}

TEST(LevelClock, FirstTimeOutOffersOnceThenEnds) {
    LevelClock c(2, 1, 1);
    EXPECT_EQ(runUntilEvent(c), LevelClock::Step::TimeOver);
    EXPECT_EQ(c.ticks(), 180);  // remaining went below 0 on the first frame of second 3
    EXPECT_TRUE(c.timeUpOffered());
    EXPECT_EQ(c.step(), LevelClock::Step::Ended);
    EXPECT_EQ(c.stars(), 0);
    EXPECT_EQ(c.usedTime(), 2);
}

TEST(LevelClock, ExtensionOnAnEightSecondLevelGivesBackEightSeconds) {
    LevelClock c(8, 2, 4);
    EXPECT_EQ(c.extensionTicks(), 480);
    LevelClock longer(90, 20, 40);
    EXPECT_EQ(longer.extensionTicks(), 600);
}

TEST(LevelClock, WarningStartsOnceInTheLastThreeSeconds) {
    LevelClock c(5, 1, 2);
    int started = 0, firstAt = -1;
    for (int i = 0; i < 6 * 60; ++i) {
        c.step();
        if (c.warningStartedThisStep()) {
            ++started;
            if (firstAt < 0) firstAt = i;
        }
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(firstAt, 2 * 60);  // the frame on which 3 seconds remain
}

TEST(LevelClock, ZeroTimeLevelEndsAtOnceWithoutDividing) {
    LevelClock c(0, 0, 0);
    EXPECT_EQ(c.barPercent(), 0.f);
    EXPECT_EQ(LevelClock::starMarkFraction(10, 0), 0.f);
    EXPECT_EQ(c.step(), LevelClock::Step::TimeOver);  // the first frame already offers the extension
    EXPECT_EQ(c.step(), LevelClock::Step::Ended);
    EXPECT_EQ(c.stars(), 0);
    EXPECT_EQ(c.usedTime(), 0);
}

TEST(LevelClock, BarDrainsLinearly) {
    EXPECT_FLOAT_EQ(LevelClock::percentFor(10, 0), 100.f);
    EXPECT_FLOAT_EQ(LevelClock::percentFor(10, 300), 50.f);
    EXPECT_FLOAT_EQ(LevelClock::percentFor(10, 900), 0.f);
}
