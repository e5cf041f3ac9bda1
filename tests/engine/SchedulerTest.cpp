/*
 * Runs the scheduler by calling the director's main loop by hand and checks on which frame each
 * callback fires. The fixture puts a new scene on stage before a test and purges the director
 * after it, so the tests can count on a frame total that starts at zero. Test nodes record their
 * own calls, and the tests compare those records with frame counts, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

class Ticker : public Node {
public:
    ENG_CREATE_FUNC(Ticker)
    std::vector<uint64_t> ticks;  // frame numbers of each call
    std::vector<float> dts;
    int updates = 0;
    // During a tick the total still counts finished frames only, so adding 1 gives the number of
    // the frame now running.
    void tick(float dt) {
        ticks.push_back(Director::getInstance()->getTotalFrames() + 1);
        dts.push_back(dt);
    }
    void other(float) { ++others; }
    void update(float) override { ++updates; }
    int others = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::purge(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop();
    }
    // The scene keeps the node alive. The returned pointer is good only until the node is removed
    // from it.
    Ticker* staged() {
        Ticker* t = Ticker::create();
        scene->addChild(t);
        return t;
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(SchedulerTest, IntervalRepeatDelayAndOnceCountInFrames) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<uint64_t> expected;
    };
    // Worked at 1/60 s a frame: 0.1 s is 6 frames, so the second run would come at 12, past the 10
    // frames driven. In the last row the delay ends at frame 6 and the one repeat follows 3 frames
    // later, at 9.
    const Case cases[] = {
        {0.f, Scheduler::kRepeatForever, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0.1f, Scheduler::kRepeatForever, 0.f, {6}},
        {1.f / 60, 2, 0.f, {1, 2, 3}},           // repeat counts runs after the first
        {0.05f, 1, 0.1f, {6, 9}},                // delay first, then the interval
    };
    for (const Case& c : cases) {
        Ticker* t = staged();
        t->schedule(&Ticker::tick, c.interval, c.repeat, c.delay);
        uint64_t base = Director::getInstance()->getTotalFrames();
        frames(10);
        // The frame total keeps growing from case to case, so the recorded numbers are made
        // relative to the moment of scheduling.
        for (auto& f : t->ticks) f -= base;
        EXPECT_EQ(t->ticks, c.expected) << "interval " << c.interval << " delay " << c.delay;
        t->removeFromParent();
    }
    // Once after 0 s runs on the next tick; 0.5 s is exactly 30 frames.
    Ticker* t = staged();
    t->scheduleOnce(&Ticker::other, 0.f);
    frames(1);
    EXPECT_EQ(t->others, 1);
    t->scheduleOnce(&Ticker::other, 0.5f);
    frames(29);
    EXPECT_EQ(t->others, 1);
    frames(1);
    EXPECT_EQ(t->others, 2);
    frames(60);
    EXPECT_EQ(t->others, 2);
}

TEST_F(SchedulerTest, ReschedulingReplacesAndCallbackGetsElapsedSeconds) {
    Ticker* t = staged();
    t->schedule(&Ticker::tick, 0.5f);
    frames(20);
    t->schedule(&Ticker::tick, 0.5f);  // starts afresh: next run 30 frames from now
    // 49 frames have passed since the first schedule. Had its progress been kept, a run would have
    // come after 10 of these 29.
    frames(29);
    EXPECT_TRUE(t->ticks.empty());
    frames(1);
    ASSERT_EQ(t->ticks.size(), 1u);
    EXPECT_FLOAT_EQ(t->dts[0], 0.5f);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));
    EXPECT_FALSE(t->isScheduled(&Ticker::other));
    t->unschedule(&Ticker::tick);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));

    // Named schedules replace the same way and stay apart from member schedules.
    int a = 0;
    // Two frames give 200 only if the second lambda replaced the first; with both alive the sum
    // would be 202. They refer to a local, so no frame may run once the test body ends.
    t->schedule([&](float) { a += 1; }, "count");
    t->schedule([&](float) { a += 100; }, "count");
    frames(2);
    EXPECT_EQ(a, 200);
}

TEST_F(SchedulerTest, PauseKeepsProgressAndOffStageNodesWait) {
    Ticker* t = staged();
    // The interval is 10 frames: 4 before the pause, none of the 100 during it, then 5 and 1 more.
    t->schedule(&Ticker::tick, 10.f / 60);
    t->scheduleUpdate();
    frames(4);
    t->pauseSchedulerAndActions();
    frames(100);
    EXPECT_TRUE(t->ticks.empty());
    EXPECT_EQ(t->updates, 4);
    t->resumeSchedulerAndActions();
    frames(5);
    EXPECT_TRUE(t->ticks.empty());
    frames(1);
    EXPECT_EQ(t->ticks.size(), 1u);
    EXPECT_EQ(t->updates, 10);

    // A node that is not on the stage keeps its schedules until it enters.
    RefPtr<Ticker> off = Ticker::create();
    // The RefPtr keeps the node alive while it has no parent, here and between its removal and the
    // second addChild.
    off->schedule(&Ticker::other, 0.f);
    frames(3);
    EXPECT_EQ(off->others, 0);
    scene->addChild(off);
    frames(3);
    EXPECT_EQ(off->others, 3);
    // Removal with cleanup ends them for good.
    off->removeFromParent();
    scene->addChild(off);
    frames(3);
    EXPECT_EQ(off->others, 3);
}

TEST_F(SchedulerTest, CallbacksMayRemoveTheirNodeAndScheduleDuringTheTick) {
    std::size_t before = Ref::liveCount();
    Ticker* t = staged();
    int later = 0, removed = 0;
    t->schedule(
        [&, t](float) {
            // Counted before the removal, so that the callback uses no capture after its node may
            // be gone.
            ++removed;
            t->removeFromParent();  // last owner gone while its own callback runs
        },
        "suicide");
    Ticker* u = staged();
    // Repeat 0 means a single run. A spawner that ran each frame would keep replacing "later".
    u->schedule(
        [&, u](float) {
            // Added during the tick: first runs on the next one.
            u->schedule([&](float) { ++later; }, "later");
        },
        "spawner", 0.f, 0);
    frames(1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(later, 0);
    frames(2);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(later, 2);
    u->removeFromParent();
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, DirectorPauseStopsTicksButNotFramesAndStopAnimationStopsAll) {
    Ticker* t = staged();
    t->scheduleUpdate();
    Director* d = Director::getInstance();
    d->pause();
    frames(3);
    EXPECT_EQ(t->updates, 0);
    EXPECT_EQ(d->getTotalFrames(), 3u);
    d->resume();
    // The pause is lifted first, so what holds the updates back from here on is stopAnimation
    // alone.
    d->stopAnimation();
    frames(3);
    EXPECT_EQ(d->getTotalFrames(), 3u);
    d->startAnimation();
    frames(1);
    EXPECT_EQ(t->updates, 1);
}
