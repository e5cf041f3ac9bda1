/*
 * Drives the Director through whole frames, scene changes and window sizes. The Director is one
 * shared instance, so the tests here end by purging it to keep their scenes and sizes to
 * themselves. Scene changes are followed through a log that the scenes write, and changes of the
 * visible area through the computed geometry and a notification.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Its hooks write through log without a null check, so log has to be set before the scene is run;
// makeScene sees to that.
class StageScene : public Scene {
public:
    ENG_CREATE_FUNC(StageScene)
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + ":enter");
    }
    void onExit() override {
        log->push_back(name + ":exit");
        Scene::onExit();
    }
};

StageScene* makeScene(std::vector<std::string>* log, const char* name) {
    StageScene* s = StageScene::create();
    s->log = log;
    s->name = name;
    return s;
}

}  // namespace

TEST(Director, FrameRunsTicksThenDrawsThenDrainsAndStepsTheClock) {
    Director* d = Director::getInstance();
    NullRenderer renderer;
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    Clock::setFixedStart(1798000000);
    int ticks = 0;
    scene->scheduleOnce([&](float) { ++ticks; }, "tick", 0.f);
    // Taken once the scene and its callback exist, so the Integer is the one object the later
    // comparison expects to vanish. The scene itself survives the drain because the director holds
    // it.
    std::size_t before = Ref::liveCount();
    Integer::create(1);  // dropped by this frame's drain
    d->mainLoop();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(d->getTotalFrames(), 1u);
    // One frame has already run, so these 59 bring the total to 60, which moves the fixed clock on
    // by exactly one second.
    for (int i = 0; i < 59; ++i) d->mainLoop();
    EXPECT_EQ(Clock::now(), 1798000001);
    Clock::resetToSystem();
    // The renderer lives on this test's stack, so the director has to let go of it before the test
    // returns.
    d->setRenderer(nullptr);
    Director::purge();
}

TEST(Director, ReplacedSceneSwapsOnTheNextFrameAndEndCleansUp) {
    std::vector<std::string> log;
    std::size_t before = Ref::liveCount();
    {
        Director* d = Director::getInstance();
        StageScene* first = makeScene(&log, "first");
        d->runWithScene(first);
        EXPECT_EQ(d->getRunningScene(), first);
        StageScene* second = makeScene(&log, "second");
        d->replaceScene(second);
        // replaceScene only queues the change; the first scene stays on stage until the next
        // mainLoop makes the swap.
        EXPECT_EQ(d->getRunningScene(), first);
        d->mainLoop();
        EXPECT_EQ(d->getRunningScene(), second);
        d->end();
        EXPECT_EQ(d->getRunningScene(), nullptr);
        EXPECT_TRUE(d->isEnded());
        d->mainLoop();  // nothing to show; still a frame
        // The old scene leaves before the new one enters. The last entry comes from end(), and the
        // frame run after it adds nothing.
        EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "second:enter", "second:exit"}));
        Director::purge();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Director, VisibleAreaKeepsTheWholeDesignAndIsCentredOnIt) {
    // Expected results for a 640x960 design. For 800x600 the scale is 600 / 960 = 0.625, so the
    // visible width is 800 / 0.625 = 1280, and the 640 extra units are split evenly, which puts
    // the origin at -320.
    struct Case {
        Size frame;
        Size visible;
        Vec2 origin;
        float scale;
    };
    const Case cases[] = {
        {{640, 960}, {640, 960}, {0, 0}, 1},
        {{1280, 1920}, {640, 960}, {0, 0}, 2},             // exactly 2:3 keeps the fixed height
        {{800, 600}, {1280, 960}, {-320, 0}, 0.625f},      // wide window: more width
        {{1536, 2048}, {720, 960}, {-40, 0}, 2.1333333f},  // tablet
        {{1080, 1920}, {640, 1137.7778f}, {0, -88.888885f}, 1.6875f},  // 9:16 phone: fixed width
        {{460, 980}, {640, 1363.4783f}, {0, -201.73914f}, 0.71875f},
        {{1080, 2340}, {640, 1386.6667f}, {0, -213.33334f}, 1.6875f},  // 9:19.5
    };
    Director* d = Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
        d->setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(d->getVisibleSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(d->getVisibleSize().height, c.visible.height);
        EXPECT_FLOAT_EQ(d->getVisibleOrigin().x, c.origin.x);
        EXPECT_FLOAT_EQ(d->getVisibleOrigin().y, c.origin.y);
        EXPECT_FLOAT_EQ(d->getFrameScale(), c.scale);
        EXPECT_EQ(d->isFixedWidth(), c.visible.height > 960);
        EXPECT_EQ(d->getWinSize(), Size(640, 960));
        // The top-left pixel is the visible area's top-left point.
        Vec2 p = d->convertFrameToDesign(Vec2(0, 0));
        EXPECT_FLOAT_EQ(p.x, c.origin.x);
        // Frame y runs down from the top while design y runs up, so pixel row 0 maps to the upper
        // edge. For 1080x1920 that is about -88.89 + 1137.78 = 1048.89.
        EXPECT_NEAR(p.y, c.origin.y + c.visible.height, 1e-3);
        Vec2 q = d->convertDesignToFrame(Vec2(320, 480));
        EXPECT_NEAR(q.x, c.frame.width / 2, 1e-3);
        EXPECT_NEAR(q.y, c.frame.height / 2, 1e-3);
    }
    Director::purge();
}

TEST(Director, ANewVisibleAreaIsAnnouncedOnce) {
    Director* d = Director::getInstance();
    // Sets a known area before the observer is added, so this call is not counted.
    d->setFrameSize(Size(640, 960));
    int told = 0;
    RefPtr<Node> observer(Node::create());
    NotificationCenter::getInstance()->addObserver(observer.get(), [&](Ref*) { ++told; }, Director::kVisibleAreaChanged);
    d->setFrameSize(Size(1280, 1920));  // same area, more pixels
    EXPECT_EQ(told, 0);
    d->setFrameSize(Size(460, 980));
    EXPECT_EQ(told, 1);
    d->setFrameSize(Size(460, 980));
    EXPECT_EQ(told, 1);
    d->setFrameSize(Size(800, 600));
    EXPECT_EQ(told, 2);
    // The handler refers to a local counter, so it is unregistered before that counter goes out of
    // scope.
    NotificationCenter::getInstance()->removeObserver(observer.get(), Director::kVisibleAreaChanged);
    Director::purge();
}
