// Engine core costs per frame: the action manager and scheduler stepping a level's worth of
// nodes (150 tiles with running actions and schedules, the frame's notifications), traversed
// on the null renderer. "budget%" is the share of the 16.7 ms frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/TouchDelegate.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

benchmark::Counter budgetShare() {
    return benchmark::Counter(kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

class Tile : public Node {
public:
    ENG_CREATE_FUNC(Tile)
    void waitTouchMsg(Integer* n) { touched += n ? n->getValue() : 0; }
    void tick(float) { ++ticks; }
    int touched = 0, ticks = 0;
};

void BM_CoreFrame(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    Director* d = Director::getInstance();
    NullRenderer renderer;
    d->setRenderer(&renderer);
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    NotificationCenter* nc = NotificationCenter::getInstance();
    for (int i = 0; i < tiles; ++i) {
        Tile* t = Tile::create();
        t->setPosition(static_cast<float>(i % 10) * 60.f, static_cast<float>(i / 10) * 60.f);
        scene->addChild(t, i % 3);
        // One cycle lasts 0.3 + 0.3 + 0.5 + 0.5 + 0.1 = 1.7 s; the Spawn counts once because its
        // two actions run side by side. Scale ends at 1, the moves cancel and opacity returns to
        // 255, so tiles do not drift however many frames run.
        t->runAction(RepeatForever::create(Sequence::create(
            EaseBackOut::create(ScaleTo::create(0.3f, 1.1f)), ScaleTo::create(0.3f, 1.f),
            Spawn::create(MoveBy::create(0.5f, Vec2(2, 0)), FadeTo::create(0.5f, 200)),
            MoveBy::create(0.5f, Vec2(-2, 0)), FadeTo::create(0.1f, 255), CallFunc::create([] {}))));
        t->schedule(&Tile::tick, 0.f);
        // Tiles share the name posted in the loop, so the cost of a post grows with their number.
        // It carries 0, which leaves touched unchanged.
        nc->addObserver(t, &Tile::waitTouchMsg, "TouchMsg");
    }
    for (auto _ : state) {
        d->mainLoop();
        nc->postNotification("TouchMsg", Integer::create(0));
    }
    state.counters["budget%"] = budgetShare();
    // The renderer is local to this function, so the director must let go of it before the return.
    d->setRenderer(nullptr);
    Director::purge();
    NotificationCenter::purge();
}
BENCHMARK(BM_CoreFrame)->Arg(150)->Arg(300);

struct Looker : TouchDelegate {
    bool ccTouchBegan(Touch*, Event*) override { return false; }
};

void BM_TouchToManyDelegates(benchmark::State& state) {
    TouchDispatcher dispatcher;
    // Sized once and not grown later: the dispatcher gets each element's address, which a
    // reallocation would change.
    std::vector<Looker> lookers(static_cast<std::size_t>(state.range(0)));
    int p = 0;
    for (auto& l : lookers) dispatcher.addTargetedDelegate(&l, p++ % 7, false);
    for (auto _ : state) {
        dispatcher.touchBegan(1, Vec2(10, 10));
        dispatcher.touchEnded(1, Vec2(10, 10));
        // This loop does not go through the director, so it empties the pool itself.
        AutoreleasePool::instance().drain();
    }
    state.counters["budget%"] = budgetShare();
}
BENCHMARK(BM_TouchToManyDelegates)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
