#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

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
    std::size_t before = Ref::liveCount();
    Integer::create(1);  // dropped by this frame's drain
    d->mainLoop();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(d->getTotalFrames(), 1u);
    for (int i = 0; i < 59; ++i) d->mainLoop();
    EXPECT_EQ(Clock::now(), 1798000001);
    Clock::resetToSystem();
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
        EXPECT_EQ(d->getRunningScene(), first);
        d->mainLoop();
        EXPECT_EQ(d->getRunningScene(), second);
        d->end();
        EXPECT_EQ(d->getRunningScene(), nullptr);
        EXPECT_TRUE(d->isEnded());
        d->mainLoop();  // nothing to show; still a frame
        EXPECT_EQ(log, (std::vector<std::string>{"first:enter", "first:exit", "second:enter", "second:exit"}));
        Director::purge();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(Director, FixedHeightVisibleAreaIsCentredOnTheDesign) {
    struct Case {
        Size frame;
        float visibleWidth, originX, scale;
    };
    const Case cases[] = {
        {{640, 960}, 640, 0, 1},
        {{1080, 1920}, 540, 50, 2},     // narrow phone: the sides are cut
        {{1536, 2048}, 720, -40, 2.1333333f},  // wide tablet: more than the design shows
    };
    Director* d = Director::getInstance();
    for (const Case& c : cases) {
        d->setFrameSize(c.frame);
        EXPECT_FLOAT_EQ(d->getVisibleSize().height, 960.f);
        EXPECT_FLOAT_EQ(d->getVisibleSize().width, c.visibleWidth);
        EXPECT_FLOAT_EQ(d->getVisibleOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(d->getFrameScale(), c.scale);
        EXPECT_EQ(d->getWinSize(), Size(640, 960));
        // The top-left pixel is the visible area's top-left point.
        Vec2 p = d->convertFrameToDesign(Vec2(0, 0));
        EXPECT_FLOAT_EQ(p.x, c.originX);
        EXPECT_FLOAT_EQ(p.y, 960.f);
        Vec2 q = d->convertDesignToFrame(Vec2(320, 480));
        EXPECT_NEAR(q.x, c.frame.width / 2, 1e-3);
        EXPECT_NEAR(q.y, c.frame.height / 2, 1e-3);
    }
    Director::purge();
}
