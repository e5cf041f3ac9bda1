#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollPhysics.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A list of 1000 points in a 300 point view, showing its top.
ScrollPhysics list() {
    ScrollPhysics s;
    s.setBounds(300, 1000);
    s.setOffset(-700);
    return s;
}

// Drags by `perFrame` points for `frames` frames starting at time t; returns the end time.
float drag(ScrollPhysics& s, float perFrame, int frames, float t = 0.f) {
    s.beginDrag(t);
    for (int i = 0; i < frames; ++i) s.dragBy(perFrame, t += kFrame);
    return t;
}

int runToRest(ScrollPhysics& s, int limit = 2000) {
    int frames = 0;
    while (s.step(kFrame) && frames < limit) ++frames;
    return frames;
}

}  // namespace

TEST(ScrollPhysics, BoundsOfTallAndShortContent) {
    ScrollPhysics s;
    s.setBounds(300, 1000);
    EXPECT_FLOAT_EQ(s.minOffset(), -700.f);
    EXPECT_FLOAT_EQ(s.maxOffset(), 0.f);
    EXPECT_FLOAT_EQ(s.clamp(50.f), 0.f);
    EXPECT_FLOAT_EQ(s.clamp(-900.f), -700.f);
    s.setBounds(300, 200);  // shorter than the view: it rests against the top
    EXPECT_FLOAT_EQ(s.minOffset(), 100.f);
    EXPECT_FLOAT_EQ(s.maxOffset(), 100.f);
    EXPECT_FLOAT_EQ(s.clamp(-40.f), 100.f);
}

TEST(ScrollPhysics, KeepsTheOffsetItWasGiven) {
    ScrollPhysics s = list();
    s.setOffset(150.f);  // beyond a bound on purpose: the owner clamps when it wants to
    for (int i = 0; i < 120; ++i) s.step(kFrame);
    EXPECT_FLOAT_EQ(s.offset(), 150.f);
    EXPECT_FALSE(s.isMoving());
    // A touch without travel leaves an offset inside the bounds alone; one outside springs back.
    for (float start : {-321.f, 150.f}) {
        s.setOffset(start);
        s.beginDrag(0.f);
        s.endDrag(0.05f);
        for (int i = 0; i < 120; ++i) s.step(kFrame);
        EXPECT_FLOAT_EQ(s.offset(), s.clamp(start));
    }
}

TEST(ScrollPhysics, DeceleratesAfterAFlingAndComesToRest) {
    ScrollPhysics s = list();
    float t = drag(s, 10.f, 10);  // 600 points per second upwards
    EXPECT_FLOAT_EQ(s.offset(), -600.f);
    s.endDrag(t);
    ASSERT_TRUE(s.isMoving());
    EXPECT_NEAR(s.velocity(), 600.f, 1e-2);
    float last = s.offset(), lastStep = 1e9f;
    for (int i = 0; i < 20; ++i) {
        s.step(kFrame);
        float moved = s.offset() - last;
        EXPECT_GT(moved, 0.f);
        EXPECT_LT(moved, lastStep);  // every frame travels less than the one before
        lastStep = moved;
        last = s.offset();
    }
    int frames = runToRest(s);
    EXPECT_FALSE(s.isMoving());
    // 600 pt/s at 0.95 per frame stops below 30 pt/s after 59 frames, about 190 points on.
    EXPECT_NEAR(s.offset(), -600.f + 10.f * (1 - std::pow(0.95f, 59)) / 0.05f, 12.f);
    EXPECT_LT(frames, 60);
}

TEST(ScrollPhysics, ReleasingAStillFingerDoesNotFling) {
    ScrollPhysics s = list();
    float t = drag(s, 10.f, 10);
    s.endDrag(t + 0.5f);
    EXPECT_FALSE(s.isMoving());
    EXPECT_FLOAT_EQ(s.offset(), -600.f);
}

TEST(ScrollPhysics, FlingPastTheEndSpringsBackToTheBound) {
    for (bool bounce : {true, false}) {
        ScrollPhysics s = list();
        s.setBounceable(bounce);
        float t = drag(s, 30.f, 30);  // far past the bottom bound (0)
        if (bounce) {
            EXPECT_GT(s.offset(), 0.f);
            EXPECT_LT(s.offset(), 30.f * 30 - 700.f);  // beyond the bound it follows at half pace
        } else {
            EXPECT_FLOAT_EQ(s.offset(), 0.f);
        }
        s.endDrag(t);
        runToRest(s);
        EXPECT_FLOAT_EQ(s.offset(), 0.f) << bounce;
        EXPECT_FALSE(s.isMoving());
    }
    // A fling inside the bounds that runs over the top end stops there too.
    for (bool bounce : {true, false}) {
        ScrollPhysics s = list();
        s.setOffset(-100.f);
        s.setBounceable(bounce);
        float t = drag(s, -40.f, 3);
        s.endDrag(t);
        int frames = runToRest(s);
        EXPECT_FLOAT_EQ(s.offset(), -700.f) << bounce;
        EXPECT_LT(frames, 200);
    }
}

TEST(ScrollPhysics, AnimatesToATargetAndStopsOnRequest) {
    ScrollPhysics s = list();
    s.animateTo(-300.f, 0.5f);
    for (int i = 0; i < 15; ++i) s.step(kFrame);
    EXPECT_GT(s.offset(), -700.f + 200.f);  // easing out: past half way at half time
    EXPECT_LT(s.offset(), -300.f);
    runToRest(s);
    EXPECT_FLOAT_EQ(s.offset(), -300.f);
    s.animateTo(-400.f, 0.5f);
    s.step(kFrame);
    s.stop();
    float held = s.offset();
    s.step(kFrame);
    EXPECT_FLOAT_EQ(s.offset(), held);
    s.animateTo(-10.f, 0.f);  // no duration: at once
    EXPECT_FLOAT_EQ(s.offset(), -10.f);
}

TEST(ScrollPhysics, SettingTheOffsetDuringADragContinuesTheDrag) {
    ScrollPhysics s = list();
    drag(s, 10.f, 3);
    s.setOffset(-500.f);
    s.dragBy(5.f, 1.f);
    EXPECT_FLOAT_EQ(s.offset(), -495.f);
}
