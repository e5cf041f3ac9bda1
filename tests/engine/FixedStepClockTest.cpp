#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FixedStepClock.h"

using eng::FixedStepClock;

namespace {

// Steps a clock through `frames` display frames `interval` seconds apart, with a jitter that
// alternates +j, -j; returns the steps of each frame after the first.
std::vector<int> run(double interval, int frames, double jitter = 0) {
    FixedStepClock clock;
    std::vector<int> steps;
    double t = 100.0;
    EXPECT_EQ(clock.advance(t), 1);  // the first frame draws at once
    for (int i = 1; i <= frames; ++i) {
        t = 100.0 + i * interval + (i % 2 ? jitter : -jitter);
        steps.push_back(clock.advance(t));
    }
    return steps;
}

int sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

}  // namespace

TEST(FixedStepClockTest, TheGameRunsAtSixtyStepsASecondWhateverTheDisplayRate) {
    struct Case {
        double hz;
        double jitter;
    };
    for (Case c : {Case{60, 0}, Case{60, 0.0015}, Case{120, 0}, Case{120, 0.001}, Case{144, 0}, Case{90, 0},
                   Case{30, 0}, Case{50, 0.002}}) {
        SCOPED_TRACE(c.hz);
        const std::vector<int> steps = run(1.0 / c.hz, static_cast<int>(c.hz * 10), c.jitter);
        // Ten seconds of frames make six hundred steps, give or take the one in flight.
        EXPECT_NEAR(sum(steps), 600, 1);
        for (int s : steps) EXPECT_LE(s, 2 + (c.hz < 40 ? 1 : 0));
    }
}

TEST(FixedStepClockTest, SixtyHertzWithJitterStepsOnceEveryFrame) {
    for (int s : run(1.0 / 60, 600, 0.002)) ASSERT_EQ(s, 1);
}

TEST(FixedStepClockTest, HundredTwentyHertzStepsEveryOtherFrame) {
    const std::vector<int> steps = run(1.0 / 120, 240);
    for (std::size_t i = 0; i + 1 < steps.size(); i += 2) EXPECT_EQ(steps[i] + steps[i + 1], 1) << i;
}

TEST(FixedStepClockTest, AStallStepsAFewFramesAndDropsTheRest) {
    FixedStepClock clock;
    EXPECT_EQ(clock.advance(0.0), 1);
    EXPECT_EQ(clock.advance(5.0), FixedStepClock::kMaxSteps);  // a page hidden for five seconds
    EXPECT_EQ(clock.carry(), 0.0);
    EXPECT_EQ(clock.advance(5.0 + 1.0 / 60), 1);  // then on as before
    EXPECT_EQ(clock.advance(4.0), 0);              // a clock that went back is no time
    EXPECT_EQ(clock.advance(4.0 + 1.0 / 60), 1);
}
